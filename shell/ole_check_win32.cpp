#include "shell/ole_check_win32.h"

#include <cstdio>

#include "base/errors.h"
#include "base/messages.h"
#include "winui/win32_error.h"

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
