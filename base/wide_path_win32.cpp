#include "base/wide_path_win32.h"

#include <windows.h>

#include "base/text.h"

namespace {
// Empty when the system cannot make it.
std::wstring FullPathName(const std::wstring& path) {
  std::wstring full(MAX_PATH, L'\0');
  for (;;) {
    // A buffer too small gives the size needed, with the terminating null.
    DWORD length = GetFullPathNameW(path.c_str(), static_cast<DWORD>(full.size()), &full[0], nullptr);
    if (length < full.size()) {
      full.resize(length);
      return full;
    }
    full.resize(length);
  }
}
}  // namespace

std::wstring WidePath(const std::string& path) {
  const std::wstring wide = Utf8ToWide(path);
  if (wide.size() < 248 || wide.compare(0, 4, L"\\\\?\\") == 0) return wide;
  const std::wstring full = FullPathName(wide);
  if (full.compare(0, 2, L"\\\\") == 0) return L"\\\\?\\UNC\\" + full.substr(2);
  if (full.size() > 2 && full[1] == L':') return L"\\\\?\\" + full;
  return wide;  // no full name: the system tries it within its limit
}

std::wstring FullWidePath(const std::string& path) {
  const std::wstring wide = Utf8ToWide(path);
  const std::wstring full = FullPathName(wide);
  return full.empty() ? wide : full;
}
