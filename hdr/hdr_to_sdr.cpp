#include "hdr/hdr_to_sdr.h"

#include <algorithm>
#include <cmath>

// The mapping, step by step, and where each comes from:
// - The frame is scRGB (IEC 61966-2-2; DXGI_COLOR_SPACE_RGB_FULL_G10_NONE_P709,
//   the desktop's composition space in Microsoft's "Use DirectX with Advanced
//   Color on high/standard dynamic range displays"): linear light with sRGB's
//   primaries and white, 1.0 is 80 nits.
// - DISPLAYCONFIG_SDR_WHITE_LEVEL's SDRWhiteLevel (wingdi.h) is the brightness
//   standard white is shown at, as a multiple of 80 nits times 1000: in scRGB,
//   standard white is SDRWhiteLevel / 1000. Dividing by it brings standard
//   content back to 0..1, as a standard display would be sent it.
// - sRGB's encoding (IEC 61966-2-1): 12.92 L up to L = 0.0031308, else
//   1.055 L^(1/2.4) - 0.055; times 255, rounded to the nearest.
// - A standard picture has nothing above its white: above 1 is white (255).
//   Below 0 (colours outside sRGB's gamut), minus infinity and NaN: black.

namespace {

// The value of a finite, positive half (IEEE 754 binary16: 5 exponent bits
// biased by 15, 10 fraction bits; exponent 0 for zero and the denormals).
double PositiveHalfValue(uint32_t bits) {
  const int exponent = static_cast<int>(bits >> 10), fraction = static_cast<int>(bits & 0x3FF);
  return exponent ? std::ldexp(fraction + 1024, exponent - 25) : std::ldexp(fraction, -24);
}

// sRGB's decoding (IEC 61966-2-1), the inverse of its encoding: linear light
// in 0..1 of an encoded value in 0..1.
double SrgbToLinear(double encoded) {
  return encoded <= 0.04045 ? encoded / 12.92 : std::pow((encoded + 0.055) / 1.055, 2.4);
}

uint16_t ReadHalf(const uint8_t* bytes) {
  return static_cast<uint16_t>(bytes[0] | bytes[1] << 8);
}

}  // namespace

HdrToSdr::HdrToSdr(uint32_t sdrWhiteLevel) {
  // scRGB's value for the display's white: the level is in thousandths of
  // scRGB's 1.0 (80 nits). A level of 0 is none Windows gives; it maps as 80.
  const double white = (sdrWhiteLevel ? sdrWhiteLevel : 1000) / 1000.0;

  // Encoding and rounding, round(255 * encode(v / white)), is code c from where
  // it reaches c - 0.5: from the scRGB value white * decode((c - 0.5) / 255).
  // So 255 powers find where each code starts, not one for every half.
  double codeStarts[256];
  for (int code = 1; code <= 255; ++code) codeStarts[code] = white * SrgbToLinear((code - 0.5) / 255);

  // Negative halves (the sign bit set: minus infinity and negative NaNs too)
  // and NaNs give no light: black. The positive finite halves, 0x0000 to
  // 0x7BFF, grow with their bits: one walk up them steps through the codes.
  table_.fill(0);
  int code = 0;
  for (uint32_t bits = 0; bits < 0x7C00; ++bits) {
    const double value = PositiveHalfValue(bits);
    while (code < 255 && value >= codeStarts[code + 1]) ++code;
    table_[bits] = static_cast<uint8_t>(code);
  }
  table_[0x7C00] = 255;  // plus infinity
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
  // Frame pixel (fx, fy) lands on picture pixel (fx + shiftX, fy + shiftY);
  // mapped are the pixels inside all three: the part, the frame and the
  // picture. In 64 bits: no place or size can overflow.
  const int64_t shiftX = int64_t{x} - from.left, shiftY = int64_t{yFromTop} - from.top;
  const int64_t left = std::max<int64_t>({0, x, shiftX}), top = std::max<int64_t>({0, yFromTop, shiftY});
  const int64_t right = std::min<int64_t>({image.Width(), from.right + shiftX, frame.width + shiftX});
  const int64_t bottom = std::min<int64_t>({image.Height(), from.bottom + shiftY, frame.height + shiftY});
  if (right <= left || bottom <= top) return;
  const int32_t width = static_cast<int32_t>(right - left);
  for (int64_t y = top; y < bottom; ++y) {
    const uint8_t* source = frame.bits + frame.pitch * static_cast<size_t>(y - shiftY) +
                            size_t{8} * static_cast<size_t>(left - shiftX);
    MapRow(source, width, image.Pixel(static_cast<int32_t>(left), static_cast<int32_t>(y)));
  }
}
