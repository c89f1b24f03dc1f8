#include "pictures/black_outside.h"

#include <algorithm>
#include <cstring>
#include <utility>

void PaintBlackOutside(Bitmap24& picture, const std::vector<Rect>& kept) {
  const int32_t width = picture.Width(), height = picture.Height();
  if (picture.Empty()) return;
  // Row by row: the spans of the row that rectangles cover, left to right, and
  // black in the gaps between them. Clipped to the picture, nothing can overflow.
  std::vector<std::pair<int32_t, int32_t>> spans;
  spans.reserve(kept.size());
  for (int32_t y = 0; y < height; ++y) {
    spans.clear();
    for (const Rect& r : kept) {
      if (y < r.top || y >= r.bottom) continue;
      const int32_t left = std::max<int32_t>(r.left, 0), right = std::min(r.right, width);
      if (left < right) spans.emplace_back(left, right);
    }
    std::sort(spans.begin(), spans.end());
    uint8_t* row = picture.StorageRow(height - 1 - y);
    int32_t x = 0;  // the pixels left of x are covered or painted
    for (const auto& span : spans) {
      if (span.first > x)
        std::memset(row + static_cast<size_t>(x) * 3, 0, static_cast<size_t>(span.first - x) * 3);
      x = std::max(x, span.second);
    }
    if (x < width) std::memset(row + static_cast<size_t>(x) * 3, 0, static_cast<size_t>(width - x) * 3);
  }
}
