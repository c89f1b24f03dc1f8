#include "pictures/row_differences.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <vector>

namespace {

using Loop = uint64_t (*)(const uint8_t*, const uint8_t*, size_t, uint8_t*);

// Every loop of a kind the program may take on this processor: the 32-bit
// program carries each built for any x86 and for SSE2.
#if defined(QV_ROW_DIFFERENCES_SSE2)
std::vector<Loop> Loops(Loop plain, Loop sse2) {
  if (ProcessorHasSse2()) return {plain, sse2};
  return {plain};
}
#define QV_LOOPS_OF(name) Loops(name, name##Sse2)
#else
#define QV_LOOPS_OF(name) \
  std::vector<Loop> {     \
    name                  \
  }
#endif

// The Paeth predictor as the PNG format defines it, in whole numbers.
uint8_t Paeth(int left, int up, int corner) {
  const int estimate = left + up - corner;
  const int toLeft = std::abs(estimate - left), toUp = std::abs(estimate - up),
            toCorner = std::abs(estimate - corner);
  if (toLeft <= toUp && toLeft <= toCorner) return static_cast<uint8_t>(left);
  return static_cast<uint8_t>(toUp <= toCorner ? up : corner);
}

// Sizes around a pixel, the vector widths and the loops' blocks of 65536
// bytes, whose sums must carry into the total; bytes of every value, so the
// predictor meets its ties and its extremes.
TEST(RowDifferences, EachByteLessItsPredictionAndTheirDistanceFromZero) {
  for (const size_t size :
       {size_t{0}, size_t{1}, size_t{3}, size_t{4}, size_t{15}, size_t{16}, size_t{17}, size_t{19},
        size_t{65535}, size_t{65536}, size_t{65537}, size_t{65539}, size_t{200003}}) {
    std::vector<uint8_t> bytes(size), before(size);
    uint32_t seed = 12345;
    for (size_t i = 0; i < size; ++i) {
      seed = seed * 1103515245 + 12345;
      // Some runs of equal bytes among the noise, as on a screen.
      bytes[i] = (seed >> 13) % 4 == 0 && i > 0 ? bytes[i - 1] : static_cast<uint8_t>(seed >> 24);
      before[i] = (seed >> 11) % 4 == 0 ? bytes[i] : static_cast<uint8_t>(seed >> 16);
    }
    struct Kind {
      const char* name;
      std::vector<Loop> loops;
      uint8_t (*prediction)(const std::vector<uint8_t>& bytes, const std::vector<uint8_t>& before, size_t i);
    };
    const Kind kinds[] = {
        {"differences", QV_LOOPS_OF(RowDifferences),
         [](const std::vector<uint8_t>&, const std::vector<uint8_t>& before, size_t i) { return before[i]; }},
        {"Paeth", QV_LOOPS_OF(PaethDifferences),
         [](const std::vector<uint8_t>& bytes, const std::vector<uint8_t>& above, size_t i) {
           return i < 3 ? Paeth(0, above[i], 0) : Paeth(bytes[i - 3], above[i], above[i - 3]);
         }},
    };
    for (const Kind& kind : kinds) {
      std::vector<uint8_t> expected(size);
      uint64_t expectedTotal = 0;
      for (size_t i = 0; i < size; ++i) {
        const int difference =
            static_cast<int8_t>(static_cast<uint8_t>(bytes[i] - kind.prediction(bytes, before, i)));
        expected[i] = static_cast<uint8_t>(difference);
        expectedTotal += static_cast<uint64_t>(difference < 0 ? -difference : difference);
      }
      for (const Loop loop : kind.loops) {
        std::vector<uint8_t> out(size + 1, 0xA5);
        EXPECT_EQ(loop(bytes.data(), before.data(), size, out.data()), expectedTotal)
            << kind.name << " " << size;
        EXPECT_EQ(std::vector<uint8_t>(out.begin(), out.end() - 1), expected) << kind.name << " " << size;
        EXPECT_EQ(out.back(), 0xA5) << kind.name << ": written past the row, size " << size;
      }
    }
  }
}

}  // namespace
