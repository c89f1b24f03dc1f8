#include "pictures/png_row_filter.h"

#include <algorithm>
#include <cstring>

#include "base/checked_math.h"
#include "pictures/row_differences.h"

namespace {

constexpr uint8_t kFilterSub = 1;
constexpr uint8_t kFilterUp = 2;
// How far a difference is from zero, the byte read as signed.
inline uint32_t Distance(uint8_t difference) {
  return std::min<uint8_t>(difference, static_cast<uint8_t>(0u - difference));
}

uint64_t Differences(const uint8_t* bytes, const uint8_t* before, size_t size, uint8_t* out) {
#if defined(QV_ROW_DIFFERENCES_SSE2)
  static const bool sse2 = ProcessorHasSse2();
  if (sse2) return RowDifferencesSse2(bytes, before, size, out);
#endif
  return RowDifferences(bytes, before, size, out);
}

// Blue-green-red to red-green-blue, in place.
void SwapRedAndBlue(uint8_t* bytes, size_t size) {
  for (size_t i = 0; i + 2 < size; i += 3) {
    const uint8_t blue = bytes[i];
    bytes[i] = bytes[i + 2];
    bytes[i + 2] = blue;
  }
}

}  // namespace

size_t FilteredRowBytes(int32_t width) {
  return checked::Add<size_t>(checked::Mul<size_t>(static_cast<size_t>(width), 3), 1);
}

void FilterPngRow(const uint8_t* bgr, const uint8_t* above, int32_t width, uint8_t* out, uint8_t* scratch) {
  // Both filters work on each channel alone, so they run in the picture's
  // order of channels and the winner is reordered once.
  const size_t bytes = static_cast<size_t>(width) * 3;
  uint8_t* sub = out + 1;
  uint8_t* up = scratch + 1;
  uint64_t subDistance = 0;
  for (size_t i = 0; i < bytes && i < 3; ++i) {
    sub[i] = bgr[i];
    subDistance += Distance(sub[i]);
  }
  if (bytes > 3) subDistance += Differences(bgr + 3, bgr, bytes - 3, sub + 3);
  out[0] = kFilterSub;
  if (above && Differences(bgr, above, bytes, up) < subDistance) {
    std::memcpy(sub, up, bytes);
    out[0] = kFilterUp;
  }
  SwapRedAndBlue(out + 1, bytes);
}
