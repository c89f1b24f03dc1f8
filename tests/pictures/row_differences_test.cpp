#include "pictures/row_differences.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace {

using Loop = uint64_t (*)(const uint8_t*, const uint8_t*, size_t, uint8_t*);

// Every loop the program may take on this processor.
std::vector<Loop> Loops() {
  std::vector<Loop> loops = {RowDifferences};
#if defined(QV_ROW_DIFFERENCES_SSE2)
  if (ProcessorHasSse2()) loops.push_back(RowDifferencesSse2);
#endif
  return loops;
}

// Sizes around the vector widths and around the loop's blocks of 65536 bytes,
// whose sums must carry into the total.
TEST(RowDifferences, EachByteLessTheOneBeforeAndTheirDistanceFromZero) {
  for (const size_t size : {size_t{0}, size_t{1}, size_t{15}, size_t{16}, size_t{17}, size_t{65535},
                            size_t{65536}, size_t{65537}, size_t{200003}}) {
    std::vector<uint8_t> bytes(size), before(size);
    uint32_t seed = 12345;
    for (size_t i = 0; i < size; ++i) {
      seed = seed * 1103515245 + 12345;
      bytes[i] = static_cast<uint8_t>(seed >> 24);
      before[i] = static_cast<uint8_t>(seed >> 16);
    }
    std::vector<uint8_t> expected(size);
    uint64_t expectedTotal = 0;
    for (size_t i = 0; i < size; ++i) {
      const int difference = static_cast<int8_t>(static_cast<uint8_t>(bytes[i] - before[i]));
      expected[i] = static_cast<uint8_t>(difference);
      expectedTotal += static_cast<uint64_t>(difference < 0 ? -difference : difference);
    }
    for (const Loop loop : Loops()) {
      std::vector<uint8_t> out(size + 1, 0xA5);
      EXPECT_EQ(loop(bytes.data(), before.data(), size, out.data()), expectedTotal) << size;
      EXPECT_EQ(std::vector<uint8_t>(out.begin(), out.end() - 1), expected) << size;
      EXPECT_EQ(out.back(), 0xA5) << "written past the row, size " << size;
    }
  }
}

}  // namespace
