#include "app/win32_capture_platform.h"

#include <windows.h>

#include "app/dib_bitmap.h"
#include "base/handles_win32.h"
#include "base/system_error_win32.h"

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
constexpr int32_t kBandRows = 64;
}  // namespace

void Win32CapturePlatform::ShowBusyCursor() {
  SetCursor(LoadCursorW(nullptr, MAKEINTRESOURCEW(32514)));  // IDC_WAIT
}

void Win32CapturePlatform::ShowDefaultCursor() {
  SetCursor(LoadCursorW(nullptr, MAKEINTRESOURCEW(32512)));  // IDC_ARROW
}

CapturePlatform::Handle Win32CapturePlatform::AcquireScreenDC() {
  return AsHandle(GetDC(nullptr));
}

void Win32CapturePlatform::ScreenSize(int32_t& width, int32_t& height) {
  width = GetSystemMetrics(SM_CXSCREEN);
  height = GetSystemMetrics(SM_CYSCREEN);
}

CapturePlatform::Handle Win32CapturePlatform::ForegroundWindow() {
  // With nothing in front, Wine answers with the desktop window itself, which no
  // user works in: that is no foreground window.
  HWND window = GetForegroundWindow();
  return window == GetDesktopWindow() ? 0 : AsHandle(window);
}

bool Win32CapturePlatform::WindowBounds(Handle window, Rect& rect) {
  RECT r;
  if (!GetWindowRect(AsWindow(window), &r)) return false;
  rect = {r.left, r.top, r.right, r.bottom};
  return true;
}

CapturePlatform::Handle Win32CapturePlatform::AcquireWindowDC(Handle window) {
  return AsHandle(GetWindowDC(AsWindow(window)));
}

void Win32CapturePlatform::ReleaseDeviceContext(Handle window, Handle dc) {
  ReleaseDC(AsWindow(window), AsDC(dc));
}

std::unique_ptr<CapturePlatform::Image> Win32CapturePlatform::CreateImage(int32_t width, int32_t height) {
  return DibBitmap24::Create(width, height);
}

void Win32CapturePlatform::CopyPixels(Handle dc, Image& image) {
  UniqueMemoryDC surface(CreateCompatibleDC(AsDC(dc)));
  if (!surface) ThrowLastError();
  SelectedObject selected(surface.Get(), reinterpret_cast<HGDIOBJ>(image.Surface()));
  // Band by band, each 1:1 into the same rows: the window system's own copy of
  // the screen then stays one band in size instead of a second whole screen.
  for (int32_t top = 0; top < image.Height(); top += kBandRows) {
    int32_t rows = image.Height() - top < kBandRows ? image.Height() - top : kBandRows;
    StretchBlt(surface.Get(), 0, top, image.Width(), rows, AsDC(dc), 0, top, image.Width(), rows, SRCCOPY);
  }
  // GDI may batch the copy: the writers read the bits right after.
  GdiFlush();
}

void Win32CapturePlatform::Beep() {
  MessageBeep(MB_OK);
}
