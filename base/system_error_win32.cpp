#include "base/system_error_win32.h"

#include <cstdio>

#include "base/errors.h"
#include "base/messages.h"
#include "base/text.h"

std::string SystemErrorText(DWORD code) {
  wchar_t* text = nullptr;
  DWORD length = FormatMessageW(
      FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr,
      code, 0, reinterpret_cast<wchar_t*>(&text), 0, nullptr);
  std::wstring wide(text ? text : L"", length);
  LocalFree(text);
  while (!wide.empty() && (wide.back() == L'\n' || wide.back() == L'\r' || wide.back() == L' '))
    wide.pop_back();
  return WideToUtf8(wide);
}

std::string LastErrorText(const std::string& fallback) {
  DWORD code = GetLastError();
  std::string text = code ? SystemErrorText(code) : std::string();
  return text.empty() ? fallback : text;
}

void ThrowLastError() {
  const DWORD code = GetLastError();  // once: what runs after may change it
  const std::string text = code ? SystemErrorText(code) : std::string();
  throw EOSError(text.empty() ? "Win32 error " + std::to_string(code) : text);
}

std::string OleErrorMessage(HRESULT code) {
  std::string text = SystemErrorText(static_cast<DWORD>(code));
  if (!text.empty()) return text;
  char number[16];
  std::snprintf(number, sizeof number, "%08lX", static_cast<unsigned long>(code));
  return messages::Format(messages::kOleError, number);
}

void OleCheck(HRESULT result) {
  if (FAILED(result)) throw EOleSysError(OleErrorMessage(result), result);
}
