#include "pictures/bitmap24.h"

#include <cstring>

#include "base/checked_math.h"

namespace {
void CheckSize(int32_t width, int32_t height) {
  if (width < 0 || height < 0) checked::Overflow();
}
}  // namespace

size_t Bitmap24::StrideFor(int32_t width) {
  CheckSize(width, 0);
  // ((24 * W + 31) div 32) * 4, without wrapping.
  size_t bits = checked::Add<size_t>(checked::Mul<size_t>(24, static_cast<size_t>(width)), 31);
  return bits / 32 * 4;
}

size_t Bitmap24::StorageSizeFor(int32_t width, int32_t height) {
  CheckSize(width, height);
  size_t size = checked::Mul<size_t>(StrideFor(width), static_cast<size_t>(height));
  // The BMP header holds the file length in 32 bits.
  if (size > 0xFFFFFFFFu - 54u) checked::Overflow();
  return size;
}

Bitmap24::Bitmap24(int32_t width, int32_t height)
    : width_(width), height_(height), stride_(StrideFor(width)) {
  size_t size = StorageSizeFor(width, height);
  if (width == 0 || height == 0) return;
  owned_.reset(new uint8_t[size]);
  storage_ = owned_.get();
  PaintWhite();
}

Bitmap24::Bitmap24(int32_t width, int32_t height, uint8_t* storage)
    : width_(width), height_(height), stride_(StrideFor(width)) {
  StorageSizeFor(width, height);
  if (width != 0 && height != 0) storage_ = storage;
}

void Bitmap24::PaintWhite() {
  size_t pixelBytes = static_cast<size_t>(width_) * 3;
  for (int32_t row = 0; row < height_; ++row) {
    uint8_t* line = StorageRow(row);
    std::memset(line, 0xFF, pixelBytes);
    std::memset(line + pixelBytes, 0, stride_ - pixelBytes);
  }
}

uint8_t* Bitmap24::Pixel(int32_t x, int32_t yFromTop) {
  if (x < 0 || x >= width_ || yFromTop < 0 || yFromTop >= height_) throw ERangeError(messages::kRangeError);
  return StorageRow(height_ - 1 - yFromTop) + static_cast<size_t>(x) * 3;
}
