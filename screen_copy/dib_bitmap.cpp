#include "screen_copy/dib_bitmap.h"

#include <utility>

#include "base/system_error_win32.h"
#include "screen_copy/screen_copy_errors.h"

std::unique_ptr<DibBitmap24> DibBitmap24::Create(int32_t width, int32_t height) {
  StorageSizeFor(width, height);  // raises when the size cannot be held
  if (width == 0 || height == 0)
    return std::unique_ptr<DibBitmap24>(new DibBitmap24(width, height, UniqueBitmap(), nullptr));
  BITMAPINFO info = {};
  info.bmiHeader.biSize = sizeof info.bmiHeader;
  info.bmiHeader.biWidth = width;
  info.bmiHeader.biHeight = height;  // positive: bottom-up, as the BMP file stores it
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 24;
  info.bmiHeader.biCompression = BI_RGB;
  void* bits = nullptr;
  // CreateDIBSection may fail without setting an error code; a stale one from an
  // earlier call must not be reported as the reason.
  SetLastError(0);
  UniqueBitmap bitmap(CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0));
  if (!bitmap || !bits) throw EOutOfResources(LastErrorText(messages::kOutOfResources));
  return std::unique_ptr<DibBitmap24>(
      new DibBitmap24(width, height, std::move(bitmap), static_cast<uint8_t*>(bits)));
}

DibBitmap24::DibBitmap24(int32_t width, int32_t height, UniqueBitmap bitmap, uint8_t* bits)
    : SurfaceBitmap(width, height, bits), bitmap_(std::move(bitmap)) {
  if (!Empty()) PaintWhite();
}
