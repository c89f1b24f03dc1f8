#include "screen_copy/screen_win32.h"

#include <windows.h>
// After windows.h, which it relies on.
#include <versionhelpers.h>

#include <utility>

#include "base/handles_win32.h"
#include "base/system_error_win32.h"
#include "screen_copy/dib_bitmap.h"
#include "screen_copy/monitors_win32.h"
#include "screen_copy/screen_copy_errors.h"

namespace {
// Collects the displays for EnumDisplayMonitors. A display whose rectangle
// cannot be had fails the whole list: a list short of one would have its
// pixels painted black as if no display were there.
struct DisplayList {
  std::vector<Rect> rects;
  bool failed = false;
};

BOOL CALLBACK AddDisplay(HMONITOR monitor, HDC, LPRECT, LPARAM data) {
  DisplayList& list = *reinterpret_cast<DisplayList*>(data);
  Rect rect;
  // No exception may cross the system's frames back to EnumDisplayMonitors.
  try {
    if (MonitorRect(monitor, &MONITORINFO::rcMonitor, rect)) {
      list.rects.push_back(rect);
      return TRUE;
    }
  } catch (...) {
  }
  list.failed = true;
  return FALSE;
}

// Windows 7 leaves layered windows (translucent ones, tooltips, fading menus)
// out of a screen copy unless asked; later versions put them in anyway, and
// there the flag only makes the mouse pointer flicker.
DWORD ScreenCopyOperation() {
  static const DWORD operation = IsWindows8OrGreater() ? SRCCOPY : SRCCOPY | CAPTUREBLT;
  return operation;
}
}  // namespace

ScreenDC Win32Screen::AcquireScreenDC() {
  return ScreenDC::Of(GetDC(nullptr));
}

void Win32Screen::ReleaseScreenDC(ScreenDC dc) {
  ::ReleaseDC(nullptr, dc.As<HDC>());
}

Rect Win32Screen::PrimaryDisplay() {
  Rect primary;
  if (MonitorRect(MonitorFromPoint(POINT{0, 0}, MONITOR_DEFAULTTOPRIMARY), &MONITORINFO::rcMonitor, primary))
    return primary;
  return {0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
}

Rect Win32Screen::VirtualScreen() {
  const int32_t left = GetSystemMetrics(SM_XVIRTUALSCREEN), top = GetSystemMetrics(SM_YVIRTUALSCREEN);
  return {left, top, left + GetSystemMetrics(SM_CXVIRTUALSCREEN), top + GetSystemMetrics(SM_CYVIRTUALSCREEN)};
}

bool Win32Screen::Displays(std::vector<Rect>& displays) {
  // In physical pixels, as the virtual screen: the thread is per-monitor aware.
  DisplayList list;
  if (!EnumDisplayMonitors(nullptr, nullptr, AddDisplay, reinterpret_cast<LPARAM>(&list)) || list.failed)
    return false;
  displays = std::move(list.rects);
  return true;
}

std::unique_ptr<SurfaceBitmap> Win32Screen::CreateImage(int32_t width, int32_t height) {
  return DibBitmap24::Create(width, height);
}

void Win32Screen::CopyPixels(ScreenDC dc, int32_t left, int32_t top, SurfaceBitmap& image) {
  UniqueMemoryDC surface(CreateCompatibleDC(dc.As<HDC>()));
  if (!surface) ThrowLastError();
  SelectedObject selected(surface.Get(), image.Surface().As<HGDIOBJ>());
  // One copy of the whole rectangle: every pixel from the same moment. A copy
  // that fails would leave the picture white, to be saved as if it were one.
  const DWORD operation = ScreenCopyOperation();
  SetLastError(0);  // GDI does not always say why
  if (!BitBlt(surface.Get(), 0, 0, image.Width(), image.Height(), dc.As<HDC>(), left, top, operation))
    throw EOSError(LastErrorText(messages::kScreenCopyFailed));
  // GDI may batch the copy: the writers read the bits right after.
  GdiFlush();
}
