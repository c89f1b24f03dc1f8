#include "tests/app/program_driver.h"

namespace {
void Send(INPUT input) {
  SendInput(1, &input, sizeof input);
}

INPUT Mouse(DWORD flags) {
  INPUT input = {};
  input.type = INPUT_MOUSE;
  input.mi.dwFlags = flags;
  return input;
}

void Key(WORD key, bool down) {
  INPUT input = {};
  input.type = INPUT_KEYBOARD;
  input.ki.wVk = key;
  input.ki.wScan = static_cast<WORD>(MapVirtualKeyW(key, MAPVK_VK_TO_VSC));
  input.ki.dwFlags = down ? 0 : KEYEVENTF_KEYUP;
  // The arrows and the keys above them are the extended ones beside the keypad.
  if ((key >= VK_PRIOR && key <= VK_DOWN) || key == VK_INSERT || key == VK_DELETE)
    input.ki.dwFlags |= KEYEVENTF_EXTENDEDKEY;
  Send(input);
}
}  // namespace

ProgramRun::ProgramRun(const Installation& installation, const std::string& arguments)
    : child_(installation.Start(arguments)), watcher_(child_.Id()) {
  child_.Resume();
}

HWND ProgramRun::WaitForWindow(const std::wstring& className, DWORD timeoutMs) {
  return watcher_.WaitForWindowOfClass(child_.Handle(), className, timeoutMs);
}

bool ProgramRun::WaitForExit(DWORD timeoutMs) {
  return watcher_.WatchUntilExit(child_.Handle(), timeoutMs);
}

bool PointerTo(POINT at) {
  // Under Wine a move of the mouse this process's windows were told of but
  // have not handled yet (the pointer's last place when the program's overlay
  // went) puts the system's pointer back there when handled, after this move:
  // the program would find it there. Handled first.
  MSG message;
  while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
    TranslateMessage(&message);
    DispatchMessageW(&message);
  }
  // Placed exactly, where a relative move would be scaled by the pointer's
  // speed; the system sends the move to the window there as the mouse's.
  SetCursorPos(at.x, at.y);
  POINT now = {};
  return GetCursorPos(&now) && now.x == at.x && now.y == at.y;
}

void Press(MouseButton button) {
  Send(Mouse(button == MouseButton::Left ? MOUSEEVENTF_LEFTDOWN : MOUSEEVENTF_RIGHTDOWN));
}

void Release(MouseButton button) {
  Send(Mouse(button == MouseButton::Left ? MOUSEEVENTF_LEFTUP : MOUSEEVENTF_RIGHTUP));
}

void TypeKey(WORD key, WORD held) {
  if (held) Key(held, true);
  Key(key, true);
  Key(key, false);
  if (held) Key(held, false);
}
