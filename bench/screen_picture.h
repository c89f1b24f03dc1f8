#pragma once
// A picture that looks like a desktop to an encoder: flat areas, a gradient and
// lines of small dark glyphs on white, as on a screen full of text.
#include <cstdint>

#include "pictures/bitmap24.h"

inline void PaintScreenLike(Bitmap24& image) {
  const int32_t w = image.Width(), h = image.Height();
  uint32_t seed = 2463534242u;
  for (int32_t y = 0; y < h; ++y) {
    for (int32_t x = 0; x < w; ++x) {
      uint8_t r, g, b;
      if (y < h / 12) {  // a title bar in a blue gradient
        r = static_cast<uint8_t>(10 + x * 60 / w);
        g = static_cast<uint8_t>(40 + x * 100 / w);
        b = static_cast<uint8_t>(120 + x * 120 / w);
      } else if (x < w / 5) {  // a flat side panel
        r = g = b = 212;
      } else {  // a page of text on white
        r = g = b = 255;
        int32_t line = (y - h / 12) % 18, column = (x - w / 5) % 9;
        if (line >= 4 && line < 14 && column < 6) {
          seed ^= seed << 13;
          seed ^= seed >> 17;
          seed ^= seed << 5;
          if ((seed & 3) == 0) r = g = b = 24;
        }
      }
      uint8_t* p = image.Pixel(x, y);
      p[0] = b;
      p[1] = g;
      p[2] = r;
    }
  }
}
