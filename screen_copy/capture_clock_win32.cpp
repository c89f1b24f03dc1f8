#include "screen_copy/capture_clock_win32.h"

#include <windows.h>

#include <chrono>

LocalTime Win32CaptureClock::Now() {
  SYSTEMTIME now = {};
  GetLocalTime(&now);
  return {now.wYear, now.wMonth, now.wDay, now.wHour, now.wMinute, now.wSecond};
}

// A thread with windows that sleeps stalls every program that sends to them,
// as a broadcast with SendMessage does (a setting changed, a display added),
// for as long as the sleep lasts: up to half a minute here. So the wait hands
// the thread's sent messages to their windows as they come, and only those:
// posted messages, input, timers and painting stay queued until the capture is
// over, so nothing the wait runs can show a window.
void Win32CaptureClock::Wait(uint32_t milliseconds) {
  using Clock = std::chrono::steady_clock;
  // Finer than the tick count, which could end the wait up to a tick early.
  const Clock::time_point end = Clock::now() + std::chrono::milliseconds(milliseconds);
  for (;;) {
    MSG message;
    // Delivers what was sent to this thread's windows; removes nothing queued.
    PeekMessageW(&message, nullptr, 0, 0, PM_NOREMOVE | PM_QS_SENDMESSAGE);
    const Clock::time_point now = Clock::now();
    if (now >= end) return;
    // Rounded up, so that the wait never wakes just before its end to spin.
    const auto left = std::chrono::ceil<std::chrono::milliseconds>(end - now).count();
    MsgWaitForMultipleObjectsEx(0, nullptr, static_cast<DWORD>(left), QS_SENDMESSAGE, 0);
  }
}
