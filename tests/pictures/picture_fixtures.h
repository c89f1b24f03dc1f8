#pragma once
// Small pictures the writer tests share.
#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <string>

#include "pictures/bitmap24.h"
#include "tests/support/test_patterns.h"

inline void SetPixel(Bitmap24& image, int32_t x, int32_t yFromTop, uint8_t r, uint8_t g, uint8_t b) {
  uint8_t* p = image.Pixel(x, yFromTop);
  p[0] = b;
  p[1] = g;
  p[2] = r;
}

// Top row red, bottom row blue, the rows between green.
inline void PaintRedTopBlueBottom(Bitmap24& image) {
  for (int32_t y = 0; y < image.Height(); ++y)
    for (int32_t x = 0; x < image.Width(); ++x) {
      if (y == 0)
        SetPixel(image, x, y, 255, 0, 0);
      else if (y == image.Height() - 1)
        SetPixel(image, x, y, 0, 0, 255);
      else
        SetPixel(image, x, y, 0, 255, 0);
    }
}

// Pixels no encoder can squeeze: a JPEG of it is far larger than 16 KiB.
inline void PaintNoise(Bitmap24& image) {
  uint32_t state = 12345;
  for (int32_t y = 0; y < image.Height(); ++y)
    for (int32_t x = 0; x < image.Width(); ++x) {
      state = state * 1664525u + 1013904223u;
      SetPixel(image, x, y, static_cast<uint8_t>(state >> 24), static_cast<uint8_t>(state >> 16),
               static_cast<uint8_t>(state >> 8));
    }
}

// DetailOnDrift over the whole picture.
inline void PaintDetailOnDrift(Bitmap24& image) {
  for (int32_t y = 0; y < image.Height(); ++y)
    for (int32_t x = 0; x < image.Width(); ++x) {
      uint32_t colour = DetailOnDrift(x, y, image.Width(), image.Height());
      SetPixel(image, x, y, static_cast<uint8_t>(colour >> 16), static_cast<uint8_t>(colour >> 8),
               static_cast<uint8_t>(colour));
    }
}

// Compares every pixel a decoder gives (its width, height and top-down RGB
// rows) with the picture's own, top row first.
template <typename Decoded>
void ExpectSamePixels(const Bitmap24& image, const Decoded& decoded, const std::string& name) {
  ASSERT_EQ(decoded.width, image.Width()) << name;
  ASSERT_EQ(decoded.height, image.Height()) << name;
  size_t wrong = 0;
  for (int32_t y = 0; y < image.Height(); ++y)
    for (int32_t x = 0; x < image.Width(); ++x) {
      const uint8_t* bgr = image.StorageRow(image.Height() - 1 - y) + size_t(x) * 3;
      const uint8_t* rgb = &decoded.rgb[(size_t(y) * size_t(image.Width()) + size_t(x)) * 3];
      if ((rgb[0] != bgr[2] || rgb[1] != bgr[1] || rgb[2] != bgr[0]) && wrong++ == 0)
        ADD_FAILURE() << name << ": first wrong pixel at " << x << "," << y;
    }
  EXPECT_EQ(wrong, 0u) << name;
}
