#pragma once
// The shell link component's failures, with their texts.
#include <string>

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

// A failing step's message, then the file or folder it concerns and the
// system's reason, each after ": " where there is one, so that the user knows
// what to mend: "Error in Save: C:\Users\me\Desktop\quarvelin.lnk: Access is denied."
inline std::string WithPathAndReason(const char* step, const std::string& path, const std::string& reason) {
  std::string text = step;
  for (const std::string* part : {&path, &reason})
    if (!part->empty()) text += ": " + *part;
  return text;
}
}  // namespace messages
