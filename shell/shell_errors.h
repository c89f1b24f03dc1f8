#pragma once
// Failures of the shell link component.
#include <cstdint>
#include <string>

#include "base/errors.h"

namespace messages {
inline constexpr const char* kErrorInGetSpecialFolderLocation = "Error in GetSpecialFolderLocation";
inline constexpr const char* kErrorInGetPathFromIDList = "Error in GetPathFromIDList";
inline constexpr const char* kErrorInQueryInterface = "Error in QueryInterface";
inline constexpr const char* kErrorInSave = "Error in Save";
inline constexpr const char* kLinkPathTooLong = "Error in link path: longer than 259 characters";
inline constexpr const char* kInterfaceNotSupported = "インターフェイスはサポートされていません";
inline constexpr const char* kOleError = "OLE エラー %s";
}  // namespace messages

class EShellLinkError : public Exception {
 public:
  using Exception::Exception;
};

// An object that lacks an interface the program casts it to.
class EIntfCastError : public Exception {
 public:
  using Exception::Exception;
};

// A failed COM call: its HRESULT and the system's text for it.
class EOleSysError : public Exception {
 public:
  EOleSysError(const std::string& message, int32_t errorCode) : Exception(message), errorCode_(errorCode) {}
  int32_t ErrorCode() const { return errorCode_; }

 private:
  int32_t errorCode_;
};
