#pragma once
// A picture read back as its pixels, whatever held it: one reader for BMP
// files and device-independent bitmaps (as on the clipboard), and the decoded
// JPEG, PNG and WebP pictures in the same form.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <vector>

#include "base/rect.h"
#include "tests/support/jpeg_reader.h"
#include "tests/support/png_reader.h"
#include "tests/support/webp_reader.h"

struct PicturePixels {
  int32_t width = 0, height = 0;
  bool topDown = false;       // a DIB's rows as stored: top row first (a negative height)
  std::vector<uint32_t> rgb;  // 0x00RRGGBB, the top row first, whatever the storage
  uint32_t At(int32_t x, int32_t y) const { return rgb.at(static_cast<size_t>(y) * width + x); }
};

// An uncompressed 24-bit BMP file: the 14-byte file header, then a DIB.
// Raises std::runtime_error for any other file, or one too short for its size.
PicturePixels ReadBmp(const std::vector<uint8_t>& file);
// An uncompressed 24-bit device-independent bitmap: a BITMAPINFOHEADER, then
// the rows, each padded to four bytes. Raises std::runtime_error for any other.
PicturePixels ReadDib(const uint8_t* dib, size_t size);
PicturePixels PixelsOf(const DecodedPicture& jpeg);
PicturePixels PixelsOf(const DecodedPng& png);
PicturePixels PixelsOf(const DecodedWebP& webp);

// Whether no channel of a and b (0x00RRGGBB) differs by more than tolerance.
bool Near(uint32_t a, uint32_t b, int tolerance);

// The pixels of `part` of the picture (all of it when not given) that differ
// from expected(x, y), x and y counted from the part's top-left corner, by more
// than tolerance in a channel; the first of them is reported as a failure.
using ExpectedPixel = std::function<uint32_t(int32_t x, int32_t y)>;
int WrongPixels(const PicturePixels& picture, const Rect& part, const ExpectedPixel& expected,
                int tolerance = 0);
int WrongPixels(const PicturePixels& picture, const ExpectedPixel& expected, int tolerance = 0);
