#include "pictures/row_differences.h"

// Built a second time with names ending in Sse2 for SSE2
// (row_differences_sse2_win32.cpp). Nothing here may call an inline function
// of a header: the linker keeps one copy of each, and it could be the SSE2 one.
#ifndef QV_ROW_LOOP
#define QV_ROW_LOOP(name) name
#endif

namespace {

// Sums of up to this many differences fit 32 bits, and the loops over them
// stay simple enough for the compiler to run on many bytes at once.
constexpr size_t kBlockBytes = size_t{1} << 16;
constexpr size_t kPixelBytes = 3;

}  // namespace

uint64_t QV_ROW_LOOP(RowDifferences)(const uint8_t* bytes, const uint8_t* before, size_t size, uint8_t* out) {
  uint64_t total = 0;
  for (size_t start = 0; start < size; start += kBlockBytes) {
    const size_t end = size - start < kBlockBytes ? size : start + kBlockBytes;
    uint32_t sum = 0;
    for (size_t i = start; i < end; ++i) {
      const uint8_t difference = static_cast<uint8_t>(bytes[i] - before[i]);
      const uint8_t negated = static_cast<uint8_t>(0u - difference);
      out[i] = difference;
      sum += difference < negated ? difference : negated;
    }
    total += sum;
  }
  return total;
}

uint64_t QV_ROW_LOOP(PaethDifferences)(const uint8_t* bytes, const uint8_t* above, size_t size,
                                       uint8_t* out) {
  // The first pixel has nothing to its left: its prediction is the pixel above.
  const size_t first = size < kPixelBytes ? size : kPixelBytes;
  uint64_t total = QV_ROW_LOOP(RowDifferences)(bytes, above, first, out);
  for (size_t start = first; start < size; start += kBlockBytes) {
    const size_t end = size - start < kBlockBytes ? size : start + kBlockBytes;
    uint32_t sum = 0;
    for (size_t i = start; i < end; ++i) {
      // Of left, above and above-left, the one nearest left + above - above-left
      // (in that order on a tie), all in 8 bits, which the compiler runs 16 at
      // once: the distances to left and to above are |above - corner| and
      // |left - corner|; to the corner, their sum when both differences have
      // one sign (saturated: then it can only tie or lose), else their distance.
      const uint8_t left = bytes[i - kPixelBytes], up = above[i], corner = above[i - kPixelBytes];
      const bool upAtLeastCorner = up >= corner, leftAtLeastCorner = left >= corner;
      const uint8_t toLeft = static_cast<uint8_t>(upAtLeastCorner ? up - corner : corner - up);
      const uint8_t toUp = static_cast<uint8_t>(leftAtLeastCorner ? left - corner : corner - left);
      const uint8_t added = static_cast<uint8_t>(toLeft + toUp);
      const uint8_t toCorner = upAtLeastCorner == leftAtLeastCorner
                                   ? (added < toLeft ? uint8_t{255} : added)
                                   : static_cast<uint8_t>(toLeft > toUp ? toLeft - toUp : toUp - toLeft);
      const uint8_t predicted =
          (toLeft <= toUp && toLeft <= toCorner) ? left : (toUp <= toCorner ? up : corner);
      const uint8_t difference = static_cast<uint8_t>(bytes[i] - predicted);
      const uint8_t negated = static_cast<uint8_t>(0u - difference);
      out[i] = difference;
      sum += difference < negated ? difference : negated;
    }
    total += sum;
  }
  return total;
}
