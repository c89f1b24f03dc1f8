#include "pictures/png_row_filter.h"

#include <cstring>

#include "base/checked_math.h"

namespace {

constexpr uint8_t kFilterSub = 1;
constexpr uint8_t kFilterUp = 2;

// How far a filtered row is from zeros, each byte a signed difference.
inline unsigned Distance(uint8_t difference) {
  return difference < 128 ? difference : 256u - difference;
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
  uint64_t subDistance = 0, upDistance = 0;
  for (size_t i = 0; i < bytes && i < 3; ++i) {
    sub[i] = bgr[i];
    subDistance += Distance(sub[i]);
  }
  for (size_t i = 3; i < bytes; ++i) {
    sub[i] = static_cast<uint8_t>(bgr[i] - bgr[i - 3]);
    subDistance += Distance(sub[i]);
  }
  if (above) {
    for (size_t i = 0; i < bytes; ++i) {
      up[i] = static_cast<uint8_t>(bgr[i] - above[i]);
      upDistance += Distance(up[i]);
    }
  }
  if (above && upDistance < subDistance) {
    std::memcpy(sub, up, bytes);
    out[0] = kFilterUp;
  } else {
    out[0] = kFilterSub;
  }
  SwapRedAndBlue(out + 1, bytes);
}
