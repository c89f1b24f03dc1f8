#include "tests/app/process_windows.h"

#include "tests/support/time_scale.h"

namespace {
std::wstring ClassOf(HWND window) {
  wchar_t name[256] = {};
  GetClassNameW(window, name, 256);
  return name;
}

std::wstring CaptionOf(HWND window) {
  wchar_t text[512] = {};
  GetWindowTextW(window, text, 512);
  return text;
}

// Counts from the first call, so that a caller's whole wait has one limit.
class Deadline {
 public:
  explicit Deadline(DWORD ms) : start_(GetTickCount()), ms_(ScaledMs(ms)) {}
  bool Passed() const { return GetTickCount() - start_ > ms_; }

 private:
  DWORD start_;
  DWORD ms_;
};
}  // namespace

BOOL CALLBACK WindowWatcher::OnWindow(HWND window, LPARAM self) {
  auto& watcher = *reinterpret_cast<WindowWatcher*>(self);
  DWORD owner = 0;
  GetWindowThreadProcessId(window, &owner);
  if (owner != watcher.processId_ || !IsWindowVisible(window)) return TRUE;
  for (const SeenWindow& seen : watcher.seen_)
    if (seen.handle == window) return TRUE;
  watcher.seen_.push_back({window, ClassOf(window), CaptionOf(window)});
  return TRUE;
}

void WindowWatcher::Look() {
  EnumWindows(&OnWindow, reinterpret_cast<LPARAM>(this));
}

bool WindowWatcher::Ended(HANDLE process) {
  DWORD result = MsgWaitForMultipleObjects(1, &process, FALSE, 1, QS_ALLINPUT);
  MSG message;
  while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) DispatchMessageW(&message);
  return result == WAIT_OBJECT_0;
}

bool WindowWatcher::WatchUntilExit(HANDLE process, DWORD timeoutMs) {
  Deadline deadline(timeoutMs);
  for (;;) {
    Look();
    if (Ended(process)) return true;
    if (deadline.Passed()) return false;
  }
}

HWND WindowWatcher::WaitForWindow(HANDLE process, const std::wstring& className, const std::wstring& caption,
                                  DWORD timeoutMs) {
  return WaitFor(process, className, &caption, timeoutMs);
}

HWND WindowWatcher::WaitForWindowOfClass(HANDLE process, const std::wstring& className, DWORD timeoutMs) {
  return WaitFor(process, className, nullptr, timeoutMs);
}

HWND WindowWatcher::WaitFor(HANDLE process, const std::wstring& className, const std::wstring* caption,
                            DWORD timeoutMs) {
  Deadline deadline(timeoutMs);
  for (;;) {
    Look();
    for (const SeenWindow& seen : seen_)
      if (seen.className == className && (!caption || seen.caption == *caption) &&
          IsWindowVisible(seen.handle))
        return seen.handle;
    if (Ended(process) || deadline.Passed()) return nullptr;
  }
}

std::wstring DialogItemText(HWND dialog, int id) {
  HWND item = GetDlgItem(dialog, id);
  if (!item) return std::wstring();
  wchar_t text[1024] = {};
  DWORD_PTR copied = 0;
  // Another process answers this; a hung one must not hang the test. Not
  // SMTO_ABORTIFHUNG: a box still finding glyphs for its text on a slow machine
  // has not looked at its messages for seconds and would count as hung.
  if (!SendMessageTimeoutW(item, WM_GETTEXT, 1024, reinterpret_cast<LPARAM>(text), SMTO_NORMAL,
                           ScaledMs(10000), &copied))
    return std::wstring();
  return std::wstring(text, copied);
}
