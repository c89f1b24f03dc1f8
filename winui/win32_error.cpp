/*
 * Turns Win32 error codes into text and exceptions.
 */
#include "winui/win32_error.h"

#include "base/errors.h"
#include "base/text.h"

std::string SystemErrorText(DWORD code) {
  wchar_t* text = nullptr;
  // The system allocates this buffer, so LocalFree must release it.
  DWORD length = FormatMessageW(
      FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr,
      code, 0, reinterpret_cast<wchar_t*>(&text), 0, nullptr);
  // On failure text stays null and length 0, giving an empty string.
  std::wstring wide(text ? text : L"", length);
  LocalFree(text);
  while (!wide.empty() && (wide.back() == L'\n' || wide.back() == L'\r' || wide.back() == L' '))
    wide.pop_back();
  return WideToUtf8(wide);
}

void ThrowLastError() {
  // Read first, since later calls may overwrite it.
  DWORD code = GetLastError();
  std::string text = SystemErrorText(code);
  throw EOSError(text.empty() ? "Win32 error " + std::to_string(code) : text);
}
