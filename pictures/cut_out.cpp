#include "pictures/cut_out.h"

#include <cstring>

std::unique_ptr<Bitmap24> CutOut(const Bitmap24& picture, const Rect& part) {
  const int32_t width = part.right - part.left, height = part.bottom - part.top;
  auto cut = std::make_unique<Bitmap24>(width, height);
  const size_t rowBytes = static_cast<size_t>(width) * 3, from = static_cast<size_t>(part.left) * 3;
  for (int32_t y = 0; y < height; ++y)
    std::memcpy(cut->StorageRow(height - 1 - y),
                picture.StorageRow(picture.Height() - 1 - (part.top + y)) + from, rowBytes);
  return cut;
}
