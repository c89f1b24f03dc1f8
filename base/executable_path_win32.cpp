#include <windows.h>

#include "base/checked_math.h"
#include "base/executable_path.h"
#include "base/text.h"

std::string ExecutablePath() {
  // Paths longer than MAX_PATH exist; grow until the name fits.
  std::wstring path(MAX_PATH, L'\0');
  for (;;) {
    DWORD length = GetModuleFileNameW(nullptr, &path[0], static_cast<DWORD>(path.size()));
    if (length < path.size()) {
      path.resize(length);
      return WideToUtf8(path);
    }
    path.resize(checked::Mul<size_t>(path.size(), 2));
  }
}
