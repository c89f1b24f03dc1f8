#include <windows.h>

#include "base/path_exists.h"
#include "base/wide_path_win32.h"

namespace {
DWORD Attributes(const std::string& path) {
  return GetFileAttributesW(WidePath(path).c_str());
}
}  // namespace

bool FileExists(const std::string& path) {
  DWORD attributes = Attributes(path);
  return attributes != INVALID_FILE_ATTRIBUTES && !(attributes & FILE_ATTRIBUTE_DIRECTORY);
}

bool DirectoryExists(const std::string& path) {
  DWORD attributes = Attributes(path);
  return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY);
}
