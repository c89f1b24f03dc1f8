#include "base/message_wait_win32.h"

#include <windows.h>

#include <chrono>

void WaitAnsweringSentMessages(uint32_t milliseconds) {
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

void WaitAnsweringSentMessages(HANDLE object) {
  for (;;) {
    MSG message;
    PeekMessageW(&message, nullptr, 0, 0, PM_NOREMOVE | PM_QS_SENDMESSAGE);
    if (MsgWaitForMultipleObjectsEx(1, &object, INFINITE, QS_SENDMESSAGE, 0) != WAIT_OBJECT_0 + 1) return;
  }
}
