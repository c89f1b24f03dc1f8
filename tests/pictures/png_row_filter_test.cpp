#include "pictures/png_row_filter.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <vector>

namespace {

constexpr int32_t kWidth = 16;
using Row = std::vector<uint8_t>;  // blue-green-red

uint8_t Noise(uint32_t& state) {
  state = state * 1664525u + 1013904223u;
  return static_cast<uint8_t>(state >> 24);
}

// What a decoder adds back to each byte of a row filtered by `type`, from the
// PNG format's definitions, with bytes left of the row and the row above a
// top row as zero.
int Prediction(uint8_t type, const Row& row, const Row* above, size_t i) {
  const int left = i >= 3 ? row[i - 3] : 0, up = above ? (*above)[i] : 0,
            corner = above && i >= 3 ? (*above)[i - 3] : 0;
  switch (type) {
    case 1:
      return left;
    case 2:
      return up;
    case 4: {
      const int estimate = left + up - corner;
      const int toLeft = std::abs(estimate - left), toUp = std::abs(estimate - up),
                toCorner = std::abs(estimate - corner);
      if (toLeft <= toUp && toLeft <= toCorner) return left;
      return toUp <= toCorner ? up : corner;
    }
    default:
      return 0;
  }
}

// Each row filtered by the filter that leaves the smallest differences, the
// first of Sub, Up and Paeth on a tie, in red-green-blue order.
TEST(FilterPngRow, TakesTheFilterLeavingTheSmallestDifferences) {
  struct Case {
    const char* name;
    bool top;
    void (*paint)(Row& row, Row& above);
    uint8_t type;
  };
  const Case cases[] = {
      {"the top row: Sub", true,
       [](Row& row, Row&) {
         uint32_t state = 1;
         for (uint8_t& byte : row) byte = Noise(state);
       },
       1},
      {"a gradient along the row under noise: Sub", false,
       [](Row& row, Row& above) {
         uint32_t state = 2;
         for (size_t i = 0; i < row.size(); ++i) {
           row[i] = static_cast<uint8_t>(i / 3 * 5 + i % 3);
           above[i] = Noise(state);
         }
       },
       1},
      {"the row above again: Up", false,
       [](Row& row, Row& above) {
         uint32_t state = 3;
         for (size_t i = 0; i < row.size(); ++i) row[i] = above[i] = Noise(state);
       },
       2},
      {"columns on the left, a band across on the right: Paeth", false,
       [](Row& row, Row& above) {
         uint32_t state = 4;
         for (size_t i = 0; i < row.size(); ++i) {
           if (i < row.size() / 2) {
             row[i] = above[i] = Noise(state);  // each column one colour
           } else {
             above[i] = 40;  // the band starts on this row
             row[i] = 200;
           }
         }
       },
       4},
      {"the row above a step lighter, where Paeth predicts the pixel above too: Up", false,
       [](Row& row, Row& above) {
         for (size_t i = 0; i < row.size(); ++i) {
           above[i] = static_cast<uint8_t>(i * 37);
           row[i] = static_cast<uint8_t>(above[i] + 1);
         }
       },
       2},
      {"black under black, a tie of all three: Sub", false, [](Row&, Row&) {}, 1},
  };
  for (const Case& c : cases) {
    Row row(kWidth * 3), above(kWidth * 3);
    c.paint(row, above);
    const Row* aboveRow = c.top ? nullptr : &above;
    std::vector<uint8_t> out(FilteredRowBytes(kWidth)), scratch(FilteredRowBytes(kWidth));
    FilterPngRow(row.data(), aboveRow ? above.data() : nullptr, kWidth, out.data(), scratch.data());
    EXPECT_EQ(out[0], c.type) << c.name;
    std::vector<uint8_t> expected;
    for (size_t pixel = 0; pixel < kWidth; ++pixel)
      for (size_t channel : {2, 1, 0}) {  // red, green, blue
        const size_t i = pixel * 3 + channel;
        expected.push_back(static_cast<uint8_t>(row[i] - Prediction(c.type, row, aboveRow, i)));
      }
    EXPECT_EQ(std::vector<uint8_t>(out.begin() + 1, out.end()), expected) << c.name;
  }
}

}  // namespace
