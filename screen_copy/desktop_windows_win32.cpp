#include "screen_copy/desktop_windows_win32.h"

#include <windows.h>

#include <utility>
#include <vector>

#include "base/system_dlls_win32.h"
#include "screen_copy/monitors_win32.h"

namespace {
HWND AsWindow(SystemHandle handle) {
  return reinterpret_cast<HWND>(handle);
}

constexpr DWORD kExtendedFrameBounds = 9;  // DWMWA_EXTENDED_FRAME_BOUNDS
constexpr DWORD kCloaked = 14;             // DWMWA_CLOAKED, Windows 8 and later

struct Listed {
  std::vector<SystemHandle> windows;
  bool complete = true;
};

// No exception leaves it for the system's code: a list it cannot grow ends
// the listing, and the list is then none.
BOOL CALLBACK ListVisibleWindow(HWND window, LPARAM context) noexcept {
  Listed& listed = *reinterpret_cast<Listed*>(context);
  if (!IsWindowVisible(window)) return TRUE;
  try {
    listed.windows.push_back(reinterpret_cast<SystemHandle>(window));
    return TRUE;
  } catch (...) {
    listed.complete = false;
    return FALSE;
  }
}
}  // namespace

SystemHandle Win32DesktopWindows::Foreground() {
  // With nothing in front, Wine answers with the desktop window itself, which no
  // user works in: that is no foreground window.
  HWND window = GetForegroundWindow();
  return window == GetDesktopWindow() ? 0 : reinterpret_cast<SystemHandle>(window);
}

// EnumWindows lists the top-level windows in their order on the screen, the
// topmost first.
std::vector<SystemHandle> Win32DesktopWindows::TopLevelWindows() {
  Listed listed;
  EnumWindows(ListVisibleWindow, reinterpret_cast<LPARAM>(&listed));
  if (!listed.complete) return {};
  return std::move(listed.windows);
}

bool Win32DesktopWindows::IsMinimized(SystemHandle window) {
  return IsIconic(AsWindow(window)) != FALSE;
}

bool Win32DesktopWindows::IsCloaked(SystemHandle window) {
  DWORD cloaked = 0;
  return SUCCEEDED(lazy::DwmGetWindowAttribute(AsWindow(window), kCloaked, &cloaked, sizeof cloaked)) &&
         cloaked != 0;
}

bool Win32DesktopWindows::IsMaximized(SystemHandle window) {
  return IsZoomed(AsWindow(window)) != FALSE;
}

bool Win32DesktopWindows::VisibleFrame(SystemHandle window, Rect& frame) {
  // The window rectangle includes the resize borders that Windows 10 and 11
  // draw invisibly; the window manager knows the frame as it is seen.
  RECT r;
  if (SUCCEEDED(lazy::DwmGetWindowAttribute(AsWindow(window), kExtendedFrameBounds, &r, sizeof r)) ||
      GetWindowRect(AsWindow(window), &r)) {
    frame = AsRect(r);
    return true;
  }
  return false;
}

bool Win32DesktopWindows::WorkAreaOf(SystemHandle window, Rect& workArea) {
  return MonitorRect(MonitorFromWindow(AsWindow(window), MONITOR_DEFAULTTONEAREST), &MONITORINFO::rcWork,
                     workArea);
}
