#pragma once
// A capture's picture drawn as text, each pixel as what it shows, so that a
// test can say where each part of the picture came from.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "tests/hdr/fake_hdr_screen.h"
#include "tests/screen_copy/fake_desktop.h"
#include "tests/screen_copy/fake_pointer.h"
#include "tests/support/picture_pixels.h"

// A BMP file read back: its size, and each pixel as '#' where it is the screen
// copied from (left, top) on, 'h' where it is one of the displays with HDR on
// (`hdr`) mapped from its own frame, '.' where it is black, 'p' where the
// pointer was drawn and '?' where it is anything else.
struct BmpMap {
  int32_t width = 0, height = 0;
  std::vector<std::string> rows;
};

inline BmpMap MapOfPixels(const PicturePixels& picture, int32_t left, int32_t top,
                          const std::vector<FakeHdrScreen::Display>& hdr = {}) {
  BmpMap map;
  map.width = picture.width;
  map.height = picture.height;
  const auto fromHdr = [&hdr](uint32_t colour, int32_t x, int32_t y) {
    for (const FakeHdrScreen::Display& d : hdr)
      if (x >= d.place.left && x < d.place.right && y >= d.place.top && y < d.place.bottom)
        return colour == HdrColour(x, y, d.whiteLevel);
    return false;
  };
  for (int32_t y = 0; y < map.height; ++y) {
    std::string row;
    for (int32_t x = 0; x < map.width; ++x) {
      const uint32_t colour = picture.At(x, y);
      row += colour == ScreenColour(left + x, top + y) ? '#'
             : fromHdr(colour, left + x, top + y)      ? 'h'
             : colour == 0                             ? '.'
             : colour == FakePointer::kBlue            ? 'p'
                                                       : '?';
    }
    map.rows.push_back(row);
  }
  return map;
}

inline BmpMap MapOfBmp(const std::vector<uint8_t>& bmp, int32_t left, int32_t top,
                       const std::vector<FakeHdrScreen::Display>& hdr = {}) {
  return MapOfPixels(ReadBmp(bmp), left, top, hdr);
}

// The first row of a picture that differs from the one expected, if any.
inline void ExpectRows(const BmpMap& picture, const std::function<std::string(int32_t)>& expectedRow) {
  for (int32_t y = 0; y < picture.height; ++y) {
    const std::string expected = expectedRow(y);
    if (picture.rows[y] != expected) {
      ADD_FAILURE() << "row " << y << " differs at "
                    << std::mismatch(expected.begin(), expected.end(), picture.rows[y].begin()).first -
                           expected.begin()
                    << ": " << picture.rows[y].substr(0, 80);
      return;
    }
  }
}
