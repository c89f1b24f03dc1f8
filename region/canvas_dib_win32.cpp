#include "region/canvas_dib_win32.h"

#include "base/system_error_win32.h"
#include "screen_copy/screen_copy_errors.h"

CanvasDib::CanvasDib(int32_t width, int32_t height) {
  BITMAPINFO info = {};
  info.bmiHeader.biSize = sizeof info.bmiHeader;
  info.bmiHeader.biWidth = width;
  info.bmiHeader.biHeight = -height;  // top-down
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 32;
  info.bmiHeader.biCompression = BI_RGB;
  void* bits = nullptr;
  // CreateDIBSection may fail without setting an error code.
  SetLastError(0);
  bitmap_.Reset(CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0));
  if (!bitmap_ || !bits) throw EOutOfResources(LastErrorText(messages::kOutOfResources));
  canvas_ = {static_cast<uint8_t*>(bits), static_cast<size_t>(width) * 4, width, height};
}
