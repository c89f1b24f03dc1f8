#include "pictures/black_outside.h"

#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

#include "tests/pictures/picture_fixtures.h"

namespace {

// A colour of its own for every pixel, none of them black.
void PaintPlaces(Bitmap24& image) {
  for (int32_t y = 0; y < image.Height(); ++y)
    for (int32_t x = 0; x < image.Width(); ++x)
      SetPixel(image, x, y, static_cast<uint8_t>(x + 1), static_cast<uint8_t>(y + 1), 0x80);
}

// The picture as rows of '#' (a pixel as painted by PaintPlaces), '.' (black)
// or '?' (anything else).
std::vector<std::string> Map(Bitmap24& image) {
  std::vector<std::string> rows;
  for (int32_t y = 0; y < image.Height(); ++y) {
    std::string row;
    for (int32_t x = 0; x < image.Width(); ++x) {
      const uint8_t* p = image.Pixel(x, y);
      if (p[0] == 0x80 && p[1] == y + 1 && p[2] == x + 1)
        row += '#';
      else if (p[0] == 0 && p[1] == 0 && p[2] == 0)
        row += '.';
      else
        row += '?';
    }
    rows.push_back(row);
  }
  return rows;
}

using Rows = std::vector<std::string>;

TEST(PaintBlackOutside, KeepsWhatTheRectanglesCoverAndBlackensTheRest) {
  struct Case {
    const char* what;
    int32_t width, height;
    std::vector<Rect> kept;
    Rows map;
  };
  const Case cases[] = {
      {"one rectangle over the whole picture", 5, 3, {{0, 0, 5, 3}}, {"#####", "#####", "#####"}},
      {"no rectangles: all black", 5, 2, {}, {".....", "....."}},
      {"two side by side, touching", 5, 2, {{0, 0, 2, 2}, {2, 0, 5, 2}}, {"#####", "#####"}},
      {"the right one shorter: the strip under it black",
       5,
       3,
       {{0, 0, 2, 3}, {2, 0, 5, 2}},
       {"#####", "#####", "##..."}},
      {"the right one taller and offset: black above and below the left one",
       6,
       4,
       {{0, 1, 3, 3}, {3, 0, 6, 4}},
       {"...###", "######", "######", "...###"}},
      {"a gap between two", 6, 2, {{0, 0, 2, 2}, {4, 0, 6, 2}}, {"##..##", "##..##"}},
      {"given right to left, overlapping", 6, 2, {{3, 0, 6, 1}, {0, 0, 4, 1}}, {"######", "......"}},
      {"one inside another", 5, 3, {{0, 0, 5, 3}, {1, 1, 3, 2}}, {"#####", "#####", "#####"}},
      {"the same rectangle twice (a mirrored display)", 4, 2, {{1, 0, 3, 2}, {1, 0, 3, 2}}, {".##.", ".##."}},
      {"one in the middle", 5, 3, {{1, 1, 4, 2}}, {".....", ".###.", "....."}},
      {"reaching past every edge", 3, 2, {{-5, -5, 10, 10}}, {"###", "###"}},
      {"as far as a rectangle can reach", 3, 2, {{INT_MIN, INT_MIN, INT_MAX, INT_MAX}}, {"###", "###"}},
      {"wholly outside the picture", 3, 2, {{3, 0, 6, 2}, {0, -2, 3, 0}, {-4, 0, 0, 2}}, {"...", "..."}},
      {"empty and upside down ones cover nothing",
       3,
       2,
       {{1, 0, 1, 2}, {0, 1, 3, 1}, {2, 2, 0, 0}},
       {"...", "..."}},
      {"a single pixel", 3, 3, {{1, 1, 2, 2}}, {"...", ".#.", "..."}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Bitmap24 image(c.width, c.height);
    PaintPlaces(image);
    PaintBlackOutside(image, c.kept);
    EXPECT_EQ(Map(image), c.map);
  }
}

// The padding at the end of each stored row stays zero: the picture is still
// the pixel array of a BMP file.
TEST(PaintBlackOutside, LeavesTheRowPaddingAlone) {
  for (int32_t width : {1, 2, 3, 5}) {
    SCOPED_TRACE(width);
    Bitmap24 image(width, 3);
    PaintPlaces(image);
    PaintBlackOutside(image, {{0, 1, 1, 2}});
    for (int32_t row = 0; row < image.Height(); ++row)
      for (size_t at = static_cast<size_t>(width) * 3; at < image.Stride(); ++at)
        EXPECT_EQ(image.StorageRow(row)[at], 0) << "row " << row << " byte " << at;
  }
}

TEST(PaintBlackOutside, AnEmptyPictureStaysEmpty) {
  for (auto size : {std::make_pair(0, 0), std::make_pair(0, 3), std::make_pair(4, 0)}) {
    Bitmap24 image(size.first, size.second);
    PaintBlackOutside(image, {{0, 0, 1, 1}});
    PaintBlackOutside(image, {});
    EXPECT_EQ(image.Storage(), nullptr);
  }
}

}  // namespace
