#include "base/path_parts.h"

#include <algorithm>

namespace {

// Where the last delimiter and the last dot after it are. In UTF-8 every byte of
// a character beyond ASCII is 0x80 or more, so no such byte is ever taken for a
// delimiter.
struct Delimiters {
  size_t separator = std::string::npos;        // last "\" or ":"
  size_t beforeSeparator = std::string::npos;  // start of the character before it
  size_t dot = std::string::npos;              // last "." after the separator
};

Delimiters FindDelimiters(const std::string& path) {
  Delimiters found;
  size_t previous = std::string::npos;
  for (size_t pos = 0; pos < path.size(); ++pos) {
    char c = path[pos];
    if (c == '\\' || c == ':') {
      found.separator = pos;
      found.beforeSeparator = previous;
      found.dot = std::string::npos;
    } else if (c == '.') {
      found.dot = pos;
    }
    previous = pos;
  }
  return found;
}

}  // namespace

std::string FileNamePart(const std::string& path) {
  Delimiters found = FindDelimiters(path);
  return found.separator == std::string::npos ? path : path.substr(found.separator + 1);
}

std::string ExtractFileDir(const std::string& path) {
  Delimiters found = FindDelimiters(path);
  if (found.separator == std::string::npos) return std::string();
  bool keepsBackslash = path[found.separator] != '\\' || found.separator == 0 ||
                        path[found.beforeSeparator] == ':' || path[found.beforeSeparator] == '\\';
  return path.substr(0, keepsBackslash ? found.separator + 1 : found.separator);
}

std::string ExtractFilePath(const std::string& path) {
  Delimiters found = FindDelimiters(path);
  return found.separator == std::string::npos ? std::string() : path.substr(0, found.separator + 1);
}

std::string RemoveExtension(const std::string& path) {
  return path.substr(0, FindDelimiters(path).dot);
}

std::string ChangeFileExt(const std::string& path, const std::string& extension) {
  return RemoveExtension(path) + extension;
}

bool HasCharacterNotAllowedInNames(const std::string& path) {
  size_t start = 0;
  if (path.compare(0, 4, "\\\\?\\") == 0 || path.compare(0, 4, "\\\\.\\") == 0) start = 4;
  // A drive letter is ASCII; in UTF-8 no byte of another character is ASCII.
  const bool drive =
      path.size() >= start + 2 && path[start + 1] == ':' &&
      ((path[start] >= 'A' && path[start] <= 'Z') || (path[start] >= 'a' && path[start] <= 'z'));
  if (drive) start += 2;
  return path.find_first_of("*?\"<>|:", start) != std::string::npos;
}

bool NamesReservedDevice(const std::string& path) {
  const size_t separator = path.find_last_of("\\/:");
  std::string name = path.substr(separator == std::string::npos ? 0 : separator + 1);
  while (!name.empty() && (name.back() == '.' || name.back() == ' ')) name.pop_back();
  name.erase(std::min(name.find('.'), name.size()));
  while (!name.empty() && name.back() == ' ') name.pop_back();
  for (char& c : name)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  for (const char* device : {"CON", "PRN", "AUX", "NUL", "CONIN$", "CONOUT$"})
    if (name == device) return true;
  if (name.compare(0, 3, "COM") != 0 && name.compare(0, 3, "LPT") != 0) return false;
  const std::string digit = name.substr(3);
  // ¹ ² ³ in UTF-8: Windows counts them as the digits of a port.
  return (digit.size() == 1 && digit[0] >= '1' && digit[0] <= '9') || digit == "\xC2\xB9" ||
         digit == "\xC2\xB2" || digit == "\xC2\xB3";
}
