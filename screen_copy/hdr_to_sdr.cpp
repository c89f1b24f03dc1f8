#include "screen_copy/hdr_to_sdr.h"

#include <algorithm>
#include <cmath>
#include <cstring>

// The mapping, step by step, and where each comes from:
// - The frame is scRGB (IEC 61966-2-2; DXGI_COLOR_SPACE_RGB_FULL_G10_NONE_P709 in
//   DXGI, Microsoft's "Using DirectX with high dynamic range displays and
//   Advanced Color"): linear light with sRGB's primaries and white, 1.0 is 80 nits.
// - DISPLAYCONFIG_SDR_WHITE_LEVEL's SDRWhiteLevel (wingdi.h) is the brightness
//   standard white is shown at, as a multiple of 80 nits times 1000: in scRGB,
//   standard white is SDRWhiteLevel / 1000. Dividing by it brings standard
//   content back to 0..1, as a standard display would be sent it.
// - sRGB's encoding (IEC 61966-2-1): 12.92 L up to L = 0.0031308, else
//   1.055 L^(1/2.4) - 0.055; times 255, rounded to the nearest.
// - A standard picture has nothing above its white: above 1 is white (255).
//   Below 0 (colours outside sRGB's gamut), minus infinity and NaN: black.

namespace {

// IEEE 754 binary16: 1 sign bit, 5 exponent bits (bias 15), 10 fraction bits.
double HalfToDouble(uint16_t half) {
  const int sign = half >> 15, exponent = (half >> 10) & 0x1F, fraction = half & 0x3FF;
  double magnitude;
  if (exponent == 0x1F)
    magnitude = fraction ? NAN : INFINITY;
  else if (exponent == 0)  // zero and the denormals
    magnitude = std::ldexp(fraction, -24);
  else
    magnitude = std::ldexp(fraction + 1024, exponent - 25);
  return sign ? -magnitude : magnitude;
}

// sRGB's transfer function (IEC 61966-2-1) from linear light in 0..1, to 8 bits.
uint8_t EncodeSrgb(double linear) {
  const double encoded = linear <= 0.0031308 ? 12.92 * linear : 1.055 * std::pow(linear, 1 / 2.4) - 0.055;
  return static_cast<uint8_t>(std::floor(encoded * 255 + 0.5));
}

uint16_t ReadHalf(const uint8_t* bytes) {
  return static_cast<uint16_t>(bytes[0] | bytes[1] << 8);
}

}  // namespace

HdrToSdr::HdrToSdr(uint32_t sdrWhiteLevel) {
  // scRGB's value for the display's white: the level is in thousandths of
  // scRGB's 1.0 (80 nits). A level of 0 is none Windows gives; it maps as 80.
  const double white = (sdrWhiteLevel ? sdrWhiteLevel : 1000) / 1000.0;
  for (size_t bits = 0; bits < table_.size(); ++bits) {
    const double linear = HalfToDouble(static_cast<uint16_t>(bits)) / white;
    // Written so that NaN fails both tests and comes out black.
    if (linear >= 1)
      table_[bits] = 255;
    else if (linear > 0)
      table_[bits] = EncodeSrgb(linear);
    else
      table_[bits] = 0;
  }
}

void HdrToSdr::MapRow(const uint8_t* rgbaHalf, int32_t width, uint8_t* bgr) const {
  for (int32_t x = 0; x < width; ++x, rgbaHalf += 8, bgr += 3) {
    bgr[0] = table_[ReadHalf(rgbaHalf + 4)];
    bgr[1] = table_[ReadHalf(rgbaHalf + 2)];
    bgr[2] = table_[ReadHalf(rgbaHalf)];
  }
}

void HdrToSdr::MapInto(const HalfFloatFrame& frame, const Rect& from, Bitmap24& image, int32_t x,
                       int32_t yFromTop) const {
  // The part of the picture it lands on, in 64 bits: no place can overflow.
  const int64_t left = std::max<int64_t>(x, 0), top = std::max<int64_t>(yFromTop, 0);
  const int64_t right = std::min<int64_t>(int64_t{x} + from.right - from.left, image.Width());
  const int64_t bottom = std::min<int64_t>(int64_t{yFromTop} + from.bottom - from.top, image.Height());
  if (right <= left || bottom <= top) return;
  const int32_t width = static_cast<int32_t>(right - left);
  for (int64_t y = top; y < bottom; ++y) {
    const uint8_t* source = frame.bits + frame.pitch * static_cast<size_t>(from.top + (y - yFromTop)) +
                            size_t{8} * static_cast<size_t>(from.left + (left - x));
    MapRow(source, width, image.Pixel(static_cast<int32_t>(left), static_cast<int32_t>(y)));
  }
}
