#include "hdr/hdr_to_sdr.h"

#include <algorithm>
#include <cmath>

#if defined(QV_HDR_SSE2)
#include "hdr/hdr_runs_sse2.h"
#include "pictures/processor_sse2.h"
#endif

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
// - A standard picture has nothing above its white. A pixel with a channel
//   above 1 is moved toward the grey of its own luminance (BT.709's weights,
//   sRGB's primaries being BT.709's), c' = Y + (c - Y) k, with the k that
//   brings its brightest channel down to 1: the luminance and the hue (the
//   direction away from grey) kept, each channel's order among the three kept,
//   and no channel darker for a brighter input of its own. A luminance at or
//   above white has no colour that fits: white (255).
// - Below 0 (colours outside sRGB's gamut), minus infinity and NaN: black, in
//   a pixel above white too.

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

// The place of the lowest bit set (de Bruijn's sequence 0x077CB531 finds it).
int32_t LowestBit(uint32_t bits) {
  static const int8_t kPlaces[32] = {0,  1,  28, 2,  29, 14, 24, 3, 30, 22, 20, 15, 25, 17, 4,  8,
                                     31, 27, 13, 23, 21, 19, 16, 7, 26, 12, 18, 6,  11, 5,  10, 9};
  return kPlaces[((bits & (0u - bits)) * 0x077CB531u) >> 27];
}

uint16_t ReadHalf(const uint8_t* bytes) {
  return static_cast<uint16_t>(bytes[0] | bytes[1] << 8);
}

}  // namespace

HdrToSdr::HdrToSdr(uint32_t sdrWhiteLevel, HdrLoop loop) {
#if defined(QV_HDR_SSE2)
  sse2_ = loop == HdrLoop::kFastest && ProcessorHasSse2();
#else
  static_cast<void>(loop);
#endif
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
  // The same walk gives each half's light where white is kWhite: the most
  // there is for plus infinity and what would be more; none for the others.
  table_.assign(65536, 0);
  light_.assign(65536, 0);
  int code = 0;
  for (uint32_t bits = 0; bits < 0x7C00; ++bits) {
    const double value = PositiveHalfValue(bits);
    while (code < 255 && value >= codeStarts[code + 1]) ++code;
    table_[bits] = static_cast<uint16_t>(code | (value > white ? kAboveWhite : 0));
    if (value <= white) whiteBits_ = static_cast<uint16_t>(bits);
    light_[bits] = static_cast<uint16_t>(std::min<double>(kMostLight, value / white * kWhite + 0.5));
  }
  table_[0x7C00] = 255 | kAboveWhite;  // plus infinity
  light_[0x7C00] = kMostLight;
  // The codes of light in those steps, the same walk through the codes.
  lightCodes_.resize(kWhite + 1);
  code = 0;
  for (uint32_t step = 0; step <= kWhite; ++step) {
    const double value = white * step / kWhite;
    while (code < 255 && value >= codeStarts[code + 1]) ++code;
    lightCodes_[step] = static_cast<uint8_t>(code);
  }
}

const char* HdrToSdr::LoopName() const {
  return sse2_ ? "SSE2" : "plain";
}

template <ptrdiff_t kStep>
void HdrToSdr::MapAllAboveWhite(uint32_t above, const uint8_t* rgbaHalf, ptrdiff_t givenStep,
                                uint8_t* bgr) const {
  const ptrdiff_t step = kStep ? kStep : givenStep;
  // The tables' places are held here: the bytes written could, for all the
  // compiler knows, change the vectors that hold them.
  const uint16_t* const light = light_.data();
  const uint8_t* const codes = lightCodes_.data();
  // First each pixel's luminance, the pixel white (255) where it is at or above
  // white (also where a channel was more than kMostLight); then the others
  // brought toward grey. Which are which comes in any order: told apart by a
  // branch, each wrong guess of it would cost more than a pixel's mapping.
  uint32_t luminances[32];
  uint32_t coloured = 0;
  for (uint32_t left = above; left; left &= left - 1) {
    const int32_t x = LowestBit(left);
    const uint8_t* const pixel = rgbaHalf + step * x;
    uint8_t* const out = bgr + size_t{3} * static_cast<size_t>(x);
    const uint32_t r = light[ReadHalf(pixel)], g = light[ReadHalf(pixel + 2)], b = light[ReadHalf(pixel + 4)];
    // BT.709's luminance weights in 65536ths (0.2126, 0.7152, 0.0722), adding
    // up to 65536 so that a grey's luminance is its own light.
    const uint32_t luminance = (13933 * r + 46871 * g + 4732 * b + 32768) >> 16;
    luminances[x] = luminance;
    coloured |= static_cast<uint32_t>(luminance < kWhite) << x;
    out[0] = out[1] = out[2] = 255;
  }
  for (; coloured; coloured &= coloured - 1) {
    const int32_t x = LowestBit(coloured);
    const uint8_t* const pixel = rgbaHalf + step * x;
    uint8_t* const out = bgr + size_t{3} * static_cast<size_t>(x);
    const uint32_t r = light[ReadHalf(pixel)], g = light[ReadHalf(pixel + 2)], b = light[ReadHalf(pixel + 4)];
    const uint32_t luminance = luminances[x];
    // The brightest channel is above white and, the luminance being a mean of
    // the three, above the luminance. k (in 32768ths, at most one) brings it
    // to white, the others as far toward the luminance: (Y (1 - k) + c k),
    // which no rounding down here takes past white.
    const uint32_t brightest = std::max({r, g, b});
    const uint32_t k = ((kWhite - luminance) << 15) / (brightest - luminance);
    const uint32_t grey = luminance * (32768 - k);
    out[0] = codes[(grey + b * k) >> 15];
    out[1] = codes[(grey + g * k) >> 15];
    out[2] = codes[(grey + r * k) >> 15];
  }
}

template <ptrdiff_t kStep>
void HdrToSdr::MapPixels(const uint8_t* rgbaHalf, ptrdiff_t givenStep, int32_t count, uint8_t* bgr) const {
  const ptrdiff_t step = kStep ? kStep : givenStep;
  // Every pixel through the table first. Those with a channel above white,
  // which may come in any order (the specks of a highlight), are noted as
  // they pass, a bit each, without a branch (each wrong guess of one would
  // cost more than the pixel's own mapping), and brought toward grey after
  // each run of 32.
  const uint16_t* const table = table_.data();
  int32_t start = 0;
#if defined(QV_HDR_SSE2)
  if (kStep == 8 && sse2_) {
    for (; start + 32 <= count; start += 32) {
      const uint8_t* const pixels = rgbaHalf + 8 * start;
      uint8_t* const out = bgr + size_t{3} * static_cast<size_t>(start);
      MapAllAboveWhite<8>(MapRunSse2(table, whiteBits_, pixels, out), pixels, 8, out);
    }
  }
#endif
  for (; start < count; start += 32) {
    const int32_t length = std::min(32, count - start);
    const uint8_t* pixel = rgbaHalf + step * start;
    uint8_t* out = bgr + size_t{3} * static_cast<size_t>(start);
    uint32_t above = 0;
    for (int32_t x = 0; x < length; ++x, pixel += step, out += 3) {
      const uint16_t red = ReadHalf(pixel), green = ReadHalf(pixel + 2), blue = ReadHalf(pixel + 4);
      const uint32_t b = table[blue], g = table[green], r = table[red];
      out[0] = static_cast<uint8_t>(b);
      out[1] = static_cast<uint8_t>(g);
      out[2] = static_cast<uint8_t>(r);
      above |= ((b | g | r) >> 8) << x;  // kAboveWhite's bit
    }
    MapAllAboveWhite<kStep>(above, rgbaHalf + step * start, step,
                            bgr + size_t{3} * static_cast<size_t>(start));
  }
}

void HdrToSdr::MapRow(const uint8_t* rgbaHalf, int32_t width, uint8_t* bgr) const {
  MapPixels<8>(rgbaHalf, 8, width, bgr);
}

void HdrToSdr::MapInto(const HalfFloatFrame& frame, const Rect& from, Bitmap24& image, int32_t x,
                       int32_t yFromTop, Turn turn) const {
  // The frame the desktop's way up is uprightWidth x uprightHeight. Its pixel
  // (ux, uy) lands on picture pixel (ux + shiftX, uy + shiftY); mapped are the
  // pixels inside all three: the part, the frame and the picture. In 64 bits:
  // no place or size can overflow.
  const bool sideways = turn == Turn::Quarter || turn == Turn::ThreeQuarters;
  const int64_t uprightWidth = sideways ? frame.height : frame.width;
  const int64_t uprightHeight = sideways ? frame.width : frame.height;
  const int64_t shiftX = int64_t{x} - from.left, shiftY = int64_t{yFromTop} - from.top;
  const int64_t left = std::max<int64_t>({0, x, shiftX}), top = std::max<int64_t>({0, yFromTop, shiftY});
  const int64_t right = std::min<int64_t>({image.Width(), from.right + shiftX, uprightWidth + shiftX});
  const int64_t bottom = std::min<int64_t>({image.Height(), from.bottom + shiftY, uprightHeight + shiftY});
  if (right <= left || bottom <= top) return;
  const int32_t width = static_cast<int32_t>(right - left);
  const ptrdiff_t pitch = static_cast<ptrdiff_t>(frame.pitch);
  for (int64_t y = top; y < bottom; ++y) {
    // The row's first pixel (ux, uy) in the frame, and the way to the next.
    const ptrdiff_t ux = static_cast<ptrdiff_t>(left - shiftX), uy = static_cast<ptrdiff_t>(y - shiftY);
    ptrdiff_t fx = ux, fy = uy, step = 8;
    switch (turn) {
      case Turn::None:
        break;
      case Turn::Quarter:
        fx = uy, fy = static_cast<ptrdiff_t>(uprightWidth) - 1 - ux, step = -pitch;
        break;
      case Turn::Half:
        fx = static_cast<ptrdiff_t>(uprightWidth) - 1 - ux,
        fy = static_cast<ptrdiff_t>(uprightHeight) - 1 - uy;
        step = -8;
        break;
      case Turn::ThreeQuarters:
        fx = static_cast<ptrdiff_t>(uprightHeight) - 1 - uy, fy = ux, step = pitch;
        break;
    }
    const uint8_t* first = frame.bits + pitch * fy + 8 * fx;
    uint8_t* into = image.Pixel(static_cast<int32_t>(left), static_cast<int32_t>(y));
    if (turn == Turn::None)
      MapPixels<8>(first, 8, width, into);
    else
      MapPixels<0>(first, step, width, into);
  }
}
