#include "app/user_feedback_win32.h"

#include <windows.h>

void Win32UserFeedback::ShowBusyCursor() {
  SetCursor(LoadCursorW(nullptr, MAKEINTRESOURCEW(32514)));  // IDC_WAIT
}

void Win32UserFeedback::ShowDefaultCursor() {
  SetCursor(LoadCursorW(nullptr, MAKEINTRESOURCEW(32512)));  // IDC_ARROW
}

void Win32UserFeedback::Beep() {
  MessageBeep(MB_OK);
}
