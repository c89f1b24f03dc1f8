#pragma once
// The shell link component's failures, with their texts.
#include "base/errors.h"

class EShellLinkError : public Exception {
 public:
  using Exception::Exception;
};

// An object that lacks an interface the component casts it to.
class EIntfCastError : public Exception {
 public:
  using Exception::Exception;
};

namespace messages {
inline constexpr const char* kErrorInGetSpecialFolderLocation = "Error in GetSpecialFolderLocation";
inline constexpr const char* kErrorInGetPathFromIDList = "Error in GetPathFromIDList";
inline constexpr const char* kErrorInQueryInterface = "Error in QueryInterface";
inline constexpr const char* kErrorInSave = "Error in Save";
inline constexpr const char* kLinkPathTooLong = "Error in link path: longer than 259 characters";
inline constexpr const char* kInterfaceNotSupported = "インターフェイスはサポートされていません";
}  // namespace messages
