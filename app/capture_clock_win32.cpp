#include "app/capture_clock_win32.h"

#include <windows.h>

#include "base/message_wait_win32.h"

LocalTime Win32CaptureClock::Now() {
  SYSTEMTIME now = {};
  GetLocalTime(&now);
  return {now.wYear, now.wMonth, now.wDay, now.wHour, now.wMinute, now.wSecond};
}

// The delay may last half a minute: the thread's windows answer meanwhile.
void Win32CaptureClock::Wait(uint32_t milliseconds) {
  WaitAnsweringSentMessages(milliseconds);
}
