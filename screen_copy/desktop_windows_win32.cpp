#include "screen_copy/desktop_windows_win32.h"

#include <windows.h>
// Only for the declaration: the bound function's type is the SDK's, so it
// cannot be called with the wrong arguments. Nothing links against dwmapi.
#include <dwmapi.h>

#include <utility>
#include <vector>

#include "base/system_dlls_win32.h"
#include "screen_copy/monitors_win32.h"

// The desktop window manager serves only a window capture: bound on first use;
// E_NOTIMPL where there is none.
namespace lazy {
namespace {
HRESULT DwmGetWindowAttribute(HWND window, DWORD attribute, void* value, DWORD size) {
  static auto* function =
      SystemFunction<decltype(::DwmGetWindowAttribute)>(L"dwmapi.dll", "DwmGetWindowAttribute");
  return function ? function(window, attribute, value, size) : E_NOTIMPL;
}
}  // namespace
}  // namespace lazy

namespace {
constexpr DWORD kExtendedFrameBounds = 9;  // DWMWA_EXTENDED_FRAME_BOUNDS
constexpr DWORD kCloaked = 14;             // DWMWA_CLOAKED, Windows 8 and later

struct Listed {
  std::vector<WindowHandle> windows;
  bool complete = true;
};

// No exception leaves it for the system's code: a list it cannot grow ends
// the listing, and the list is then none.
BOOL CALLBACK ListVisibleWindow(HWND window, LPARAM context) noexcept {
  Listed& listed = *reinterpret_cast<Listed*>(context);
  if (!IsWindowVisible(window)) return TRUE;
  try {
    listed.windows.push_back(WindowHandle::Of(window));
    return TRUE;
  } catch (...) {
    listed.complete = false;
    return FALSE;
  }
}
}  // namespace

WindowHandle Win32DesktopWindows::Foreground() {
  // With nothing in front, Wine answers with the desktop window itself, which no
  // user works in: that is no foreground window.
  HWND window = GetForegroundWindow();
  return window == GetDesktopWindow() ? WindowHandle() : WindowHandle::Of(window);
}

// EnumWindows lists the top-level windows in their order on the screen, the
// topmost first.
std::vector<WindowHandle> Win32DesktopWindows::TopLevelWindows() {
  Listed listed;
  EnumWindows(ListVisibleWindow, reinterpret_cast<LPARAM>(&listed));
  if (!listed.complete) return {};
  return std::move(listed.windows);
}

bool Win32DesktopWindows::IsMinimized(WindowHandle window) {
  return IsIconic(window.As<HWND>()) != FALSE;
}

bool Win32DesktopWindows::IsCloaked(WindowHandle window) {
  DWORD cloaked = 0;
  return SUCCEEDED(lazy::DwmGetWindowAttribute(window.As<HWND>(), kCloaked, &cloaked, sizeof cloaked)) &&
         cloaked != 0;
}

bool Win32DesktopWindows::IsMaximized(WindowHandle window) {
  return IsZoomed(window.As<HWND>()) != FALSE;
}

bool Win32DesktopWindows::VisibleFrame(WindowHandle window, Rect& frame) {
  // The window rectangle includes the resize borders that Windows 10 and 11
  // draw invisibly; the window manager knows the frame as it is seen.
  RECT r;
  if (SUCCEEDED(lazy::DwmGetWindowAttribute(window.As<HWND>(), kExtendedFrameBounds, &r, sizeof r)) ||
      GetWindowRect(window.As<HWND>(), &r)) {
    frame = AsRect(r);
    return true;
  }
  return false;
}

bool Win32DesktopWindows::WorkAreaOf(WindowHandle window, Rect& workArea) {
  return MonitorRect(MonitorFromWindow(window.As<HWND>(), MONITOR_DEFAULTTONEAREST), &MONITORINFO::rcWork,
                     workArea);
}
