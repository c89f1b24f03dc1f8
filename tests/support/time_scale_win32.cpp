#include <cwchar>

#include "tests/support/time_scale.h"

DWORD ScaledMs(DWORD ms) {
  static const DWORD scale = [] {
    wchar_t text[16] = {};
    DWORD length = GetEnvironmentVariableW(L"QV_TIME_SCALE", text, 16);
    long value = length > 0 && length < 16 ? std::wcstol(text, nullptr, 10) : 1;
    return value >= 1 && value <= 100 ? static_cast<DWORD>(value) : DWORD{1};
  }();
  return ms * scale;
}
