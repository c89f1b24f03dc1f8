#include "pictures/row_differences.h"

namespace {

// Sums of up to this many differences fit 32 bits, and the loops over them
// stay simple enough for the compiler to run on many bytes at once where it can.
constexpr size_t kBlockBytes = size_t{1} << 16;
constexpr size_t kPixelBytes = 3;

inline uint32_t Distance(uint8_t difference) {
  const uint8_t negated = static_cast<uint8_t>(0u - difference);
  return difference < negated ? difference : negated;
}

}  // namespace

uint64_t RowDifferences(const uint8_t* bytes, const uint8_t* before, size_t size, uint8_t* out) {
  uint64_t total = 0;
  for (size_t start = 0; start < size; start += kBlockBytes) {
    const size_t end = size - start < kBlockBytes ? size : start + kBlockBytes;
    uint32_t sum = 0;
    for (size_t i = start; i < end; ++i) {
      const uint8_t difference = static_cast<uint8_t>(bytes[i] - before[i]);
      out[i] = difference;
      sum += Distance(difference);
    }
    total += sum;
  }
  return total;
}

uint64_t PaethDifferences(const uint8_t* bytes, const uint8_t* above, size_t size, uint8_t* out) {
  // The first pixel has nothing to its left: its prediction is the pixel above.
  const size_t first = size < kPixelBytes ? size : kPixelBytes;
  return RowDifferences(bytes, above, first, out) + PaethDifferencesFrom(bytes, above, first, size, out);
}

uint64_t PaethDifferencesFrom(const uint8_t* bytes, const uint8_t* above, size_t from, size_t size,
                              uint8_t* out) {
  uint64_t total = 0;
  for (size_t start = from; start < size; start += kBlockBytes) {
    const size_t end = size - start < kBlockBytes ? size : start + kBlockBytes;
    uint32_t sum = 0;
    for (size_t i = start; i < end; ++i) {
      // Of left, above and above-left, the one nearest left + above - above-left,
      // in that order on a tie.
      const int left = bytes[i - kPixelBytes], up = above[i], corner = above[i - kPixelBytes];
      const int toLeft = up > corner ? up - corner : corner - up;
      const int toUp = left > corner ? left - corner : corner - left;
      const int both = up + left - 2 * corner;
      const int toCorner = both < 0 ? -both : both;
      const int predicted = (toLeft <= toUp && toLeft <= toCorner) ? left : (toUp <= toCorner ? up : corner);
      const uint8_t difference = static_cast<uint8_t>(bytes[i] - predicted);
      out[i] = difference;
      sum += Distance(difference);
    }
    total += sum;
  }
  return total;
}
