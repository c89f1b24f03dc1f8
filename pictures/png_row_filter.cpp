#include "pictures/png_row_filter.h"

#include <algorithm>
#include <cstring>

#include "base/checked_math.h"
#include "pictures/row_differences.h"

namespace {

constexpr uint8_t kFilterSub = 1;
constexpr uint8_t kFilterUp = 2;
constexpr uint8_t kFilterPaeth = 4;
// Left of a row's first pixel, Sub takes zeros.
constexpr uint8_t kNothingLeft[3] = {};

using RowLoop = uint64_t (*)(const uint8_t*, const uint8_t*, size_t, uint8_t*);
struct RowLoops {
  RowLoop differences;
  RowLoop paeth;
};

// The loops this processor runs best, chosen once.
const RowLoops& Loops() {
#if defined(QV_ROW_DIFFERENCES_SSE2)
  static const RowLoops loops = ProcessorHasSse2() ? RowLoops{RowDifferencesSse2, PaethDifferencesSse2}
                                                   : RowLoops{RowDifferences, PaethDifferences};
#else
  static const RowLoops loops = {RowDifferences, PaethDifferences};
#endif
  return loops;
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
  // Each filter works on each channel alone, so they run in the picture's
  // order of channels and the winner is reordered once. The best so far stays
  // in out; the next is tried in scratch.
  const RowLoops& loops = Loops();
  const size_t bytes = static_cast<size_t>(width) * 3;
  uint8_t* best = out + 1;
  uint8_t* trial = scratch + 1;
  uint64_t bestDistance = loops.differences(bgr, kNothingLeft, std::min<size_t>(bytes, 3), best);
  if (bytes > 3) bestDistance += loops.differences(bgr + 3, bgr, bytes - 3, best + 3);
  out[0] = kFilterSub;
  if (above) {
    const struct {
      uint8_t type;
      RowLoop loop;
    } others[] = {{kFilterUp, loops.differences}, {kFilterPaeth, loops.paeth}};
    for (const auto& other : others) {
      if (bestDistance == 0) break;  // no differences left: nothing does better
      const uint64_t distance = other.loop(bgr, above, bytes, trial);
      if (distance < bestDistance) {
        std::memcpy(best, trial, bytes);
        bestDistance = distance;
        out[0] = other.type;
      }
    }
  }
  SwapRedAndBlue(out + 1, bytes);
}
