#include "screen_copy/win32_capture_platform.h"

#include <versionhelpers.h>

#include <utility>
#include <vector>

#include "base/errors.h"
#include "base/handles_win32.h"
#include "base/messages.h"
#include "base/product.h"
#include "base/system_dlls_win32.h"
#include "base/system_error_win32.h"
#include "base/text.h"
#include "screen_copy/clipboard_win32.h"
#include "screen_copy/dib_bitmap.h"
#include "screen_copy/mouse_pointer_win32.h"
#include "screen_copy/win32_dpi_awareness.h"

namespace {
HWND AsWindow(CapturePlatform::Handle handle) {
  return reinterpret_cast<HWND>(handle);
}
HDC AsDC(CapturePlatform::Handle handle) {
  return reinterpret_cast<HDC>(handle);
}
CapturePlatform::Handle AsHandle(void* handle) {
  return reinterpret_cast<CapturePlatform::Handle>(handle);
}
CapturePlatform::Rect AsRect(const RECT& r) {
  return {r.left, r.top, r.right, r.bottom};
}

constexpr DWORD kExtendedFrameBounds = 9;  // DWMWA_EXTENDED_FRAME_BOUNDS
constexpr DWORD kCloaked = 14;             // DWMWA_CLOAKED, Windows 8 and later

// One of the display's rectangles: its whole area (rcMonitor) or its work area (rcWork).
bool MonitorRect(HMONITOR monitor, RECT MONITORINFO::*which, CapturePlatform::Rect& rect) {
  MONITORINFO info = {};
  info.cbSize = sizeof info;
  if (!GetMonitorInfoW(monitor, &info)) return false;
  rect = AsRect(info.*which);
  return true;
}

// Collects the displays for EnumDisplayMonitors. A display whose rectangle
// cannot be had fails the whole list: a list short of one would have its
// pixels painted black as if no display were there.
struct DisplayList {
  std::vector<CapturePlatform::Rect> rects;
  bool failed = false;
};

BOOL CALLBACK AddDisplay(HMONITOR monitor, HDC, LPRECT, LPARAM data) {
  DisplayList& list = *reinterpret_cast<DisplayList*>(data);
  CapturePlatform::Rect rect;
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

Win32CapturePlatform::Win32CapturePlatform() {
  // The process is per-monitor aware already where the silent run could make it
  // so; this covers a process whose awareness was fixed otherwise, on Windows 10
  // 1607 and later. Before 1607 there is no such call, and nothing to restore.
  previousAwareness_ = lazy::SetThreadDpiAwarenessContext(dpi_context::kPerMonitorAwareV2);
  if (!previousAwareness_)  // before version 1703
    previousAwareness_ = lazy::SetThreadDpiAwarenessContext(dpi_context::kPerMonitorAware);
}

Win32CapturePlatform::~Win32CapturePlatform() {
  if (previousAwareness_) lazy::SetThreadDpiAwarenessContext(previousAwareness_);
}

void Win32CapturePlatform::ShowBusyCursor() {
  SetCursor(LoadCursorW(nullptr, MAKEINTRESOURCEW(32514)));  // IDC_WAIT
}

void Win32CapturePlatform::ShowDefaultCursor() {
  SetCursor(LoadCursorW(nullptr, MAKEINTRESOURCEW(32512)));  // IDC_ARROW
}

CapturePlatform::Handle Win32CapturePlatform::AcquireScreenDC() {
  return AsHandle(GetDC(nullptr));
}

void Win32CapturePlatform::ReleaseScreenDC(Handle dc) {
  ReleaseDC(nullptr, AsDC(dc));
}

void Win32CapturePlatform::ScreenSize(int32_t& width, int32_t& height) {
  Rect primary;
  if (MonitorRect(MonitorFromPoint(POINT{0, 0}, MONITOR_DEFAULTTOPRIMARY), &MONITORINFO::rcMonitor,
                  primary)) {
    width = primary.right - primary.left;
    height = primary.bottom - primary.top;
  } else {
    width = GetSystemMetrics(SM_CXSCREEN);
    height = GetSystemMetrics(SM_CYSCREEN);
  }
}

CapturePlatform::Rect Win32CapturePlatform::VirtualScreen() {
  const int32_t left = GetSystemMetrics(SM_XVIRTUALSCREEN), top = GetSystemMetrics(SM_YVIRTUALSCREEN);
  return {left, top, left + GetSystemMetrics(SM_CXVIRTUALSCREEN), top + GetSystemMetrics(SM_CYVIRTUALSCREEN)};
}

bool Win32CapturePlatform::Displays(std::vector<Rect>& displays) {
  // In physical pixels, as the virtual screen: the thread is per-monitor aware.
  DisplayList list;
  if (!EnumDisplayMonitors(nullptr, nullptr, AddDisplay, reinterpret_cast<LPARAM>(&list)) || list.failed)
    return false;
  displays = std::move(list.rects);
  return true;
}

CapturePlatform::Handle Win32CapturePlatform::ForegroundWindow() {
  // With nothing in front, Wine answers with the desktop window itself, which no
  // user works in: that is no foreground window.
  HWND window = GetForegroundWindow();
  return window == GetDesktopWindow() ? 0 : AsHandle(window);
}

bool Win32CapturePlatform::IsMinimized(Handle window) {
  return IsIconic(AsWindow(window)) != FALSE;
}

bool Win32CapturePlatform::IsCloaked(Handle window) {
  DWORD cloaked = 0;
  return SUCCEEDED(lazy::DwmGetWindowAttribute(AsWindow(window), kCloaked, &cloaked, sizeof cloaked)) &&
         cloaked != 0;
}

bool Win32CapturePlatform::IsMaximized(Handle window) {
  return IsZoomed(AsWindow(window)) != FALSE;
}

bool Win32CapturePlatform::VisibleFrame(Handle window, Rect& rect) {
  // The window rectangle includes the resize borders that Windows 10 and 11
  // draw invisibly; the window manager knows the frame as it is seen.
  RECT r;
  if (SUCCEEDED(lazy::DwmGetWindowAttribute(AsWindow(window), kExtendedFrameBounds, &r, sizeof r)) ||
      GetWindowRect(AsWindow(window), &r)) {
    rect = AsRect(r);
    return true;
  }
  return false;
}

bool Win32CapturePlatform::WorkAreaOf(Handle window, Rect& rect) {
  return MonitorRect(MonitorFromWindow(AsWindow(window), MONITOR_DEFAULTTONEAREST), &MONITORINFO::rcWork,
                     rect);
}

std::unique_ptr<CapturePlatform::Image> Win32CapturePlatform::CreateImage(int32_t width, int32_t height) {
  return DibBitmap24::Create(width, height);
}

void Win32CapturePlatform::CopyPixels(Handle dc, int32_t left, int32_t top, Image& image) {
  UniqueMemoryDC surface(CreateCompatibleDC(AsDC(dc)));
  if (!surface) ThrowLastError();
  SelectedObject selected(surface.Get(), reinterpret_cast<HGDIOBJ>(image.Surface()));
  // One copy of the whole rectangle: every pixel from the same moment. A copy
  // that fails would leave the picture white, to be saved as if it were one.
  const DWORD operation = ScreenCopyOperation();
  SetLastError(0);  // GDI does not always say why
  if (!BitBlt(surface.Get(), 0, 0, image.Width(), image.Height(), AsDC(dc), left, top, operation))
    throw EOSError(LastErrorText(messages::kScreenCopyFailed));
  // GDI may batch the copy: the writers read the bits right after.
  GdiFlush();
}

void Win32CapturePlatform::Beep() {
  MessageBeep(MB_OK);
}

bool Win32CapturePlatform::TakePointer(Pointer& pointer) {
  return TakeMousePointer(pointer);
}

void Win32CapturePlatform::ReleasePointer(Handle shape) {
  ReleaseMousePointer(shape);
}

void Win32CapturePlatform::DrawPointer(Handle shape, int32_t left, int32_t top, Image& image) {
  DrawMousePointer(shape, left, top, image);
}

CapturePlatform::ClipboardResult Win32CapturePlatform::PutOnClipboard(const Bitmap24& picture) {
  // A message-only window: it is never shown and takes no part in the desktop.
  if (!clipboardOwner_)
    clipboardOwner_.Reset(CreateWindowExW(0, L"STATIC", Utf8ToWide(kProductName).c_str(), 0, 0, 0, 0, 0,
                                          HWND_MESSAGE, nullptr, GetModuleHandleW(nullptr), nullptr));
  if (!clipboardOwner_) return ClipboardResult::Failed;
  const ClipboardResult result = PutDibOnClipboard(clipboardOwner_.Get(), picture);
  // The picture stays on the clipboard when its owner goes; no other program
  // then has to wait on this one, which handles no messages, to empty it.
  if (result != ClipboardResult::Held) clipboardOwner_.Reset();
  return result;
}

uint32_t Win32CapturePlatform::Milliseconds() {
  return GetTickCount();
}

void Win32CapturePlatform::Sleep(uint32_t milliseconds) {
  ::Sleep(milliseconds);
}
