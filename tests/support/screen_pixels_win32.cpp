#include <windows.h>

#include "base/handles_win32.h"
#include "tests/support/screen_pixels.h"

std::vector<uint32_t> ScreenPixels(const Rect& r) {
  const int32_t width = r.right - r.left, height = r.bottom - r.top;
  std::vector<uint32_t> pixels(static_cast<size_t>(width) * height);
  WindowDC screen(nullptr, GetDC(nullptr));
  UniqueMemoryDC memory(CreateCompatibleDC(screen.Get()));
  BITMAPINFO info = {};
  info.bmiHeader = {sizeof info.bmiHeader, width, -height, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
  void* bits = nullptr;
  UniqueBitmap bitmap(CreateDIBSection(screen.Get(), &info, DIB_RGB_COLORS, &bits, nullptr, 0));
  if (!bitmap) return pixels;
  {
    SelectedObject selected(memory.Get(), bitmap.Get());
    BitBlt(memory.Get(), 0, 0, width, height, screen.Get(), r.left, r.top, SRCCOPY);
    GdiFlush();
  }
  for (size_t i = 0; i < pixels.size(); ++i) pixels[i] = static_cast<const uint32_t*>(bits)[i] & 0xFFFFFF;
  return pixels;
}

Rect VirtualScreenRect() {
  const int32_t left = GetSystemMetrics(SM_XVIRTUALSCREEN), top = GetSystemMetrics(SM_YVIRTUALSCREEN);
  return {left, top, left + GetSystemMetrics(SM_CXVIRTUALSCREEN), top + GetSystemMetrics(SM_CYVIRTUALSCREEN)};
}

namespace {
BOOL CALLBACK AddDisplay(HMONITOR, HDC, LPRECT rect, LPARAM displays) {
  reinterpret_cast<std::vector<Rect>*>(displays)->push_back(
      {rect->left, rect->top, rect->right, rect->bottom});
  return TRUE;
}
}  // namespace

std::vector<Rect> DisplayRects() {
  std::vector<Rect> displays;
  EnumDisplayMonitors(nullptr, nullptr, &AddDisplay, reinterpret_cast<LPARAM>(&displays));
  return displays;
}
