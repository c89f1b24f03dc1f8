#pragma once
// Watches the top-level windows of one process and remembers every one that was
// visible when it looked. This Wine (8.0) raises no EVENT_OBJECT_SHOW at all, not
// even in-process, so a WinEvent hook cannot see a window appear; the watcher
// polls every millisecond instead, from before the process runs until it ends.
#include <windows.h>

#include <string>
#include <vector>

struct SeenWindow {
  HWND handle;
  std::wstring className;
  std::wstring caption;
};

class WindowWatcher {
 public:
  explicit WindowWatcher(DWORD processId) : processId_(processId) {}

  // Looks until the process ends; false when it still runs after timeoutMs.
  bool WatchUntilExit(HANDLE process, DWORD timeoutMs);
  // Looks until a visible window of that class and caption appears; null when
  // the process ends or timeoutMs passes first.
  HWND WaitForWindow(HANDLE process, const std::wstring& className, const std::wstring& caption,
                     DWORD timeoutMs);
  // The same for a window of that class with any caption.
  HWND WaitForWindowOfClass(HANDLE process, const std::wstring& className, DWORD timeoutMs);

  const std::vector<SeenWindow>& Seen() const { return seen_; }

 private:
  void Look();
  // One millisecond of waiting for the process, with this thread's messages handled.
  bool Ended(HANDLE process);
  static BOOL CALLBACK OnWindow(HWND window, LPARAM self);
  HWND WaitFor(HANDLE process, const std::wstring& className, const std::wstring* caption, DWORD timeoutMs);

  DWORD processId_;
  std::vector<SeenWindow> seen_;
};

// The text of a dialog's control, read through the control itself (WM_GETTEXT).
std::wstring DialogItemText(HWND dialog, int id);
