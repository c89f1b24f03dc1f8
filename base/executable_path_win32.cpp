#include <windows.h>

#include "base/checked_math.h"
#include "base/executable_path.h"

std::string ExecutablePath() {
  // Paths longer than MAX_PATH exist; grow until the name fits.
  std::string path(MAX_PATH, '\0');
  for (;;) {
    DWORD length = GetModuleFileNameA(nullptr, &path[0], static_cast<DWORD>(path.size()));
    if (length < path.size()) {
      path.resize(length);
      return path;
    }
    path.resize(checked::Mul<size_t>(path.size(), 2));
  }
}
