#include "tests/support/picture_pixels.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <stdexcept>
#include <string>

namespace {
constexpr size_t kFileHeaderSize = 14;
constexpr size_t kInfoHeaderSize = 40;

uint32_t Le(const uint8_t* at, int bytes) {
  uint32_t value = 0;
  for (int i = bytes - 1; i >= 0; --i) value = value << 8 | at[i];
  return value;
}

// The pixels of a BITMAPINFOHEADER's picture whose rows are `rowBytes` bytes at `rows`.
PicturePixels FromInfoHeader(const uint8_t* header, size_t headerBytes, const uint8_t* rows,
                             size_t rowBytes) {
  if (headerBytes < kInfoHeaderSize || Le(header, 4) < kInfoHeaderSize)
    throw std::runtime_error("no BITMAPINFOHEADER");
  const int32_t width = static_cast<int32_t>(Le(header + 4, 4));
  const int32_t storedHeight = static_cast<int32_t>(Le(header + 8, 4));
  const uint32_t bitCount = Le(header + 14, 2), compression = Le(header + 16, 4);
  if (bitCount != 24 || compression != 0)
    throw std::runtime_error("not uncompressed 24-bit: " + std::to_string(bitCount) + " bits, compression " +
                             std::to_string(compression));
  PicturePixels pixels;
  pixels.width = width;
  pixels.height = std::abs(storedHeight);
  pixels.topDown = storedHeight < 0;
  const size_t stride = (static_cast<size_t>(width) * 3 + 3) / 4 * 4;
  if (width < 0 || rowBytes < stride * static_cast<size_t>(pixels.height))
    throw std::runtime_error("shorter than its " + std::to_string(width) + " x " +
                             std::to_string(pixels.height) + " pixels");
  for (int32_t y = 0; y < pixels.height; ++y) {
    const uint8_t* p = rows + static_cast<size_t>(pixels.topDown ? y : pixels.height - 1 - y) * stride;
    for (int32_t x = 0; x < width; ++x, p += 3) pixels.rgb.push_back(Le(p, 3));
  }
  return pixels;
}

// Pixels from rows of red, green and blue bytes, the top row first.
PicturePixels FromRgbRows(int32_t width, int32_t height, const std::vector<uint8_t>& rgb) {
  PicturePixels pixels;
  pixels.width = width;
  pixels.height = height;
  for (size_t i = 0; i + 2 < rgb.size(); i += 3)
    pixels.rgb.push_back(static_cast<uint32_t>(rgb[i]) << 16 | rgb[i + 1] << 8 | rgb[i + 2]);
  return pixels;
}
}  // namespace

PicturePixels ReadBmp(const std::vector<uint8_t>& file) {
  if (file.size() < kFileHeaderSize || file[0] != 'B' || file[1] != 'M')
    throw std::runtime_error("not a BMP file");
  // The rows where the file header says they are.
  const size_t offBits = Le(&file[10], 4);
  if (offBits > file.size()) throw std::runtime_error("bfOffBits past the end");
  return FromInfoHeader(&file[kFileHeaderSize], file.size() - kFileHeaderSize, file.data() + offBits,
                        file.size() - offBits);
}

PicturePixels ReadDib(const uint8_t* dib, size_t size) {
  const size_t headerBytes = size >= 4 ? Le(dib, 4) : 0;
  if (headerBytes > size) throw std::runtime_error("shorter than its header");
  return FromInfoHeader(dib, size, dib + headerBytes, size - headerBytes);
}

PicturePixels PixelsOf(const DecodedPicture& jpeg) {
  return FromRgbRows(jpeg.width, jpeg.height, jpeg.rgb);
}

PicturePixels PixelsOf(const DecodedPng& png) {
  return FromRgbRows(png.width, png.height, png.rgb);
}

PicturePixels PixelsOf(const DecodedWebP& webp) {
  return FromRgbRows(webp.width, webp.height, webp.rgb);
}

bool Near(uint32_t a, uint32_t b, int tolerance) {
  for (int shift : {0, 8, 16})
    if (std::abs(static_cast<int>((a >> shift) & 255) - static_cast<int>((b >> shift) & 255)) > tolerance)
      return false;
  return true;
}

int WrongPixels(const PicturePixels& picture, const Rect& part, const ExpectedPixel& expected,
                int tolerance) {
  int wrong = 0;
  for (int32_t y = part.top; y < part.bottom; ++y)
    for (int32_t x = part.left; x < part.right; ++x) {
      const uint32_t got = picture.At(x, y), want = expected(x - part.left, y - part.top);
      if (!Near(got, want, tolerance) && wrong++ == 0)
        ADD_FAILURE() << "first wrong pixel at " << x - part.left << "," << y - part.top << ": " << std::hex
                      << got << " for " << want << std::dec;
    }
  return wrong;
}

int WrongPixels(const PicturePixels& picture, const ExpectedPixel& expected, int tolerance) {
  return WrongPixels(picture, {0, 0, picture.width, picture.height}, expected, tolerance);
}
