#include "app/win32_capture_platform.h"

#include <windows.h>

#include "app/dib_bitmap.h"
#include "winui/handles.h"
#include "winui/win32_error.h"

namespace {
HWND AsWindow(CapturePlatform::Handle handle) { return reinterpret_cast<HWND>(handle); }
HDC AsDC(CapturePlatform::Handle handle) { return reinterpret_cast<HDC>(handle); }
CapturePlatform::Handle AsHandle(void* handle) { return reinterpret_cast<CapturePlatform::Handle>(handle); }
}  // namespace

void Win32CapturePlatform::ShowBusyCursor() { SetCursor(LoadCursorW(nullptr, MAKEINTRESOURCEW(32514))); }  // IDC_WAIT

void Win32CapturePlatform::ShowDefaultCursor() { SetCursor(LoadCursorW(nullptr, MAKEINTRESOURCEW(32512))); }

CapturePlatform::Handle Win32CapturePlatform::GetScreenDC() { return AsHandle(::GetDC(nullptr)); }

void Win32CapturePlatform::GetScreenSize(int32_t& width, int32_t& height) {
  width = GetSystemMetrics(SM_CXSCREEN);
  height = GetSystemMetrics(SM_CYSCREEN);
}

CapturePlatform::Handle Win32CapturePlatform::GetForegroundWindow() { return AsHandle(::GetForegroundWindow()); }

bool Win32CapturePlatform::GetWindowRect(Handle window, Rect& rect) {
  RECT r;
  if (!::GetWindowRect(AsWindow(window), &r)) return false;
  rect = {r.left, r.top, r.right, r.bottom};
  return true;
}

CapturePlatform::Handle Win32CapturePlatform::GetWindowDC(Handle window) {
  return AsHandle(::GetWindowDC(AsWindow(window)));
}

void Win32CapturePlatform::ReleaseDC(Handle window, Handle dc) { ::ReleaseDC(AsWindow(window), AsDC(dc)); }

std::unique_ptr<Bitmap24> Win32CapturePlatform::CreateImage(int32_t width, int32_t height) {
  return DibBitmap24::Create(width, height);
}

void Win32CapturePlatform::CopyPixels(Handle dc, Bitmap24& image) {
  auto& dib = static_cast<DibBitmap24&>(image);
  UniqueMemoryDC surface(CreateCompatibleDC(AsDC(dc)));
  if (!surface) ThrowLastError();
  SelectedObject selected(surface.Get(), dib.Handle());
  StretchBlt(surface.Get(), 0, 0, image.Width(), image.Height(), AsDC(dc), 0, 0, image.Width(), image.Height(),
             SRCCOPY);
  // GDI may batch the copy: the writers read the bits right after.
  GdiFlush();
}

void Win32CapturePlatform::Beep() { MessageBeep(MB_OK); }
