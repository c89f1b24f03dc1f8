#include "base/wide_path_win32.h"

#include "base/text.h"

std::wstring WidePath(const std::string& path) {
  std::wstring wide = Utf8ToWide(path);
  if (wide.size() < 248 || wide.compare(0, 4, L"\\\\?\\") == 0) return wide;
  for (wchar_t& c : wide)
    if (c == L'/') c = L'\\';
  const bool drive = wide.size() > 2 && wide[1] == L':' && wide[2] == L'\\';
  if (drive) return L"\\\\?\\" + wide;
  if (wide.compare(0, 2, L"\\\\") == 0) return L"\\\\?\\UNC\\" + wide.substr(2);
  return wide;  // relative: the system resolves it, within its limit
}
