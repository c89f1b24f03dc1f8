#include "tests/app/pattern_window.h"

#include <stdexcept>
#include <vector>

#include "tests/support/time_scale.h"

namespace {
constexpr wchar_t kClass[] = L"QuarvelinTestPattern";
}

PatternWindow::PatternWindow(RECT outer, DWORD style, Pattern pattern) : pattern_(std::move(pattern)) {
  WNDCLASSW windowClass = {};
  windowClass.lpfnWndProc = &WindowProc;
  windowClass.hInstance = GetModuleHandleW(nullptr);
  windowClass.lpszClassName = kClass;
  RegisterClassW(&windowClass);
  HWND window = CreateWindowExW(WS_EX_TOPMOST, kClass, L"Pattern", style, outer.left, outer.top,
                                outer.right - outer.left, outer.bottom - outer.top, nullptr, nullptr,
                                GetModuleHandleW(nullptr), this);
  if (!window) throw std::runtime_error("cannot create the pattern window");
  window_.Reset(window);
}

void PatternWindow::ShowAndSettle() {
  ShowWindow(Handle(), SW_SHOW);
  SetForegroundWindow(Handle());
  UpdateWindow(Handle());
  PumpMessages(300);
  // Paint once more directly, in case the window system cleared anything since.
  Paint();
  GdiFlush();
}

POINT PatternWindow::ClientOffset() const {
  RECT outer;
  GetWindowRect(Handle(), &outer);
  POINT client = {0, 0};
  ClientToScreen(Handle(), &client);
  return {client.x - outer.left, client.y - outer.top};
}

void PatternWindow::Paint() {
  RECT client;
  GetClientRect(Handle(), &client);
  const int width = client.right, height = client.bottom;
  if (width <= 0 || height <= 0) return;
  std::vector<uint32_t> pixels(static_cast<size_t>(width) * height);
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) pixels[static_cast<size_t>(y) * width + x] = pattern_(x, y);
  BITMAPINFO info = {};
  info.bmiHeader.biSize = sizeof info.bmiHeader;
  info.bmiHeader.biWidth = width;
  info.bmiHeader.biHeight = -height;  // top-down
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 32;
  info.bmiHeader.biCompression = BI_RGB;
  HDC dc = GetDC(Handle());
  SetDIBitsToDevice(dc, 0, 0, width, height, 0, 0, 0, height, pixels.data(), &info, DIB_RGB_COLORS);
  ReleaseDC(Handle(), dc);
}

LRESULT CALLBACK PatternWindow::WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_NCCREATE)
    SetWindowLongPtrW(window, GWLP_USERDATA,
                      reinterpret_cast<LONG_PTR>(reinterpret_cast<CREATESTRUCTW*>(lParam)->lpCreateParams));
  auto* self = reinterpret_cast<PatternWindow*>(GetWindowLongPtrW(window, GWLP_USERDATA));
  if (message == WM_PAINT && self) {
    PAINTSTRUCT paint;
    BeginPaint(window, &paint);
    EndPaint(window, &paint);
    self->Paint();
    return 0;
  }
  if (message == WM_ERASEBKGND) return 1;
  return DefWindowProcW(window, message, wParam, lParam);
}

void PumpMessages(DWORD milliseconds) {
  DWORD start = GetTickCount();
  while (GetTickCount() - start < ScaledMs(milliseconds)) {
    MSG message;
    while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
      TranslateMessage(&message);
      DispatchMessageW(&message);
    }
    Sleep(10);
  }
}
