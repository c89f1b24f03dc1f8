#include "hdr/hdr_to_sdr.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#if defined(QV_HDR_SSE2)
#include "pictures/processor_sse2.h"
#endif

namespace {

// The test's own references, written from the standards and not from the
// program: IEEE 754 binary16 (1 sign bit, 5 exponent bits biased by 15, 10
// fraction bits) and IEC 61966-2-1's sRGB curves. Windows' scRGB has 1.0 at 80
// nits, and reports the SDR white level in thousandths of that.

// value -> the nearest half (ties to even), infinity beyond the largest.
uint16_t HalfOf(double value) {
  if (std::isnan(value)) return 0x7E00;
  const uint16_t sign = std::signbit(value) ? 0x8000 : 0;
  const double magnitude = std::fabs(value);
  if (magnitude >= 65520) return sign | 0x7C00;
  int exponent;  // magnitude = m * 2^exponent with m in [0.5, 1)
  std::frexp(magnitude, &exponent);
  if (magnitude < std::ldexp(1.0, -14))  // zero or a denormal, in steps of 2^-24
    return sign | static_cast<uint16_t>(std::nearbyint(std::ldexp(magnitude, 24)));
  // 1024..2048 steps of this binade; 2048 carries into the next exponent.
  const int steps = static_cast<int>(std::nearbyint(std::ldexp(magnitude, 11 - exponent)));
  return sign | static_cast<uint16_t>(((exponent + 14) << 10) + steps - 1024);
}

double ValueOf(uint16_t half) {
  const int exponent = (half >> 10) & 31, fraction = half & 1023;
  const double sign = half & 0x8000 ? -1 : 1;
  if (exponent == 31) return fraction ? std::nan("") : sign * HUGE_VAL;
  if (exponent == 0) return sign * std::pow(2.0, -14) * (fraction / 1024.0);
  return sign * std::pow(2.0, exponent - 15) * (1 + fraction / 1024.0);
}

double SrgbEncoded(double linear) {
  return linear <= 0.0031308 ? 12.92 * linear : 1.055 * std::pow(linear, 1 / 2.4) - 0.055;
}

double SrgbLinear(double encoded) {
  return encoded <= 0.04045 ? encoded / 12.92 : std::pow((encoded + 0.055) / 1.055, 2.4);
}

double WhiteOf(uint32_t level) {
  return level / 1000.0;
}

// The 8-bit code a half should become, before rounding: what a standard display
// is sent for it, with black for what is not a positive amount of light.
double ExactCode(uint16_t half, uint32_t level) {
  const double relative = ValueOf(half) / WhiteOf(level);
  if (!(relative > 0)) return 0;
  if (relative >= 1) return 255;
  return 255 * SrgbEncoded(relative);
}

// The rounded code, where the exact one is no tie; at a tie either neighbour.
bool MapsAsReference(uint8_t code, double exact) {
  const double below = std::floor(exact);
  if (std::fabs(exact - below - 0.5) < 1e-6) return code == below || code == below + 1;
  return code == std::floor(exact + 0.5);
}

// Levels as Windows gives them: 80, 200 and 480 nits (its slider's ends and a
// common choice), one whose white is no round number of scRGB units, and one so
// low that the smallest halves, the denormals, reach visible codes.
const uint32_t kLevels[] = {1000, 2500, 6000, 3120, 1};

// Every half in the order of the values it stands for, from -65504 to +65504.
std::vector<uint16_t> FiniteHalvesInOrder() {
  std::vector<uint16_t> halves;
  for (uint32_t bits = 0xFBFF; bits >= 0x8000; --bits) halves.push_back(static_cast<uint16_t>(bits));
  for (uint32_t bits = 0x0000; bits <= 0x7BFF; ++bits) halves.push_back(static_cast<uint16_t>(bits));
  return halves;
}

// Pixels of red, green, blue and alpha halves, little-endian, as the frame holds them.
void PutPixel(uint8_t* at, double red, double green, double blue, double alpha) {
  const double channels[] = {red, green, blue, alpha};
  for (double channel : channels) {
    const uint16_t half = HalfOf(channel);
    *at++ = static_cast<uint8_t>(half & 0xFF);
    *at++ = static_cast<uint8_t>(half >> 8);
  }
}

// The scRGB value standard content of sRGB code `code` has on a display at `level`.
double ScrgbOfCode(int code, uint32_t level) {
  return SrgbLinear(code / 255.0) * WhiteOf(level);
}

TEST(HdrToSdr, StandardContentKeepsItsCodesAtEveryWhiteLevel) {
  // White, mid-grey, the ends of sRGB's straight segment and curve, black.
  const int codes[] = {255, 254, 200, 128, 100, 50, 11, 10, 1, 0};
  for (uint32_t level : {1000u, 2500u, 6000u, 3120u}) {
    const HdrToSdr map(level);
    for (int code : codes) {
      uint8_t pixel[8], bgr[3];
      const double value = ScrgbOfCode(code, level);
      PutPixel(pixel, value, value, value, 1);
      map.MapRow(pixel, 1, bgr);
      EXPECT_EQ(bgr[0], code) << "code " << code << " at " << level * 80 / 1000.0 << " nits";
      EXPECT_EQ(bgr[1], code) << "code " << code << " at " << level * 80 / 1000.0 << " nits";
      EXPECT_EQ(bgr[2], code) << "code " << code << " at " << level * 80 / 1000.0 << " nits";
    }
  }
}

TEST(HdrToSdr, EveryHalfMapsAsTheStandardsSay) {
  for (uint32_t level : kLevels) {
    const HdrToSdr map(level);
    int wrong = 0;
    for (uint32_t bits = 0; bits <= 0xFFFF; ++bits) {
      const uint16_t half = static_cast<uint16_t>(bits);
      if (MapsAsReference(map.Channel(half), ExactCode(half, level)) || ++wrong > 5) continue;
      ADD_FAILURE() << std::hex << "half 0x" << bits << std::dec << " (" << ValueOf(half) << ") at level "
                    << level << ": " << int{map.Channel(half)} << ", not " << ExactCode(half, level)
                    << " rounded";
    }
    EXPECT_EQ(wrong, 0) << "halves mapped wrongly at level " << level;
  }
}

TEST(HdrToSdr, NoBrighterValueGivesADarkerCodeInAnyChannel) {
  // One row a channel: that channel walks every finite half in order of value,
  // the others stay at mid-grey or near white (and so are moved toward grey
  // with it once it is above white).
  const std::vector<uint16_t> halves = FiniteHalvesInOrder();
  const int32_t width = static_cast<int32_t>(halves.size());
  for (uint32_t level : kLevels)
    for (int greyCode : {128, 250}) {
      const HdrToSdr map(level);
      const uint16_t grey = HalfOf(ScrgbOfCode(greyCode, level));
      for (int channel = 0; channel < 3; ++channel) {  // red, green, blue
        std::vector<uint8_t> row(8 * halves.size()), bgr(3 * halves.size());
        for (size_t x = 0; x < halves.size(); ++x) {
          for (int c = 0; c < 4; ++c) {
            const uint16_t half = c == channel ? halves[x] : grey;
            row[8 * x + 2 * c] = static_cast<uint8_t>(half & 0xFF);
            row[8 * x + 2 * c + 1] = static_cast<uint8_t>(half >> 8);
          }
        }
        map.MapRow(row.data(), width, bgr.data());
        const size_t walked = 2 - channel;  // its byte in blue-green-red
        for (size_t x = 1; x < halves.size(); ++x) {
          ASSERT_LE(bgr[3 * (x - 1) + walked], bgr[3 * x + walked])
              << std::hex << "halves 0x" << halves[x - 1] << " then 0x" << halves[x] << std::dec
              << " in channel " << channel << " at level " << level;
        }
        EXPECT_EQ(bgr[walked], 0) << channel << " at level " << level;
        EXPECT_EQ(bgr[bgr.size() - 3 + walked], 255) << channel << " at level " << level;
      }
    }
}

TEST(HdrToSdr, AnythingAtOrAboveWhiteIsWhite) {
  for (uint32_t level : kLevels) {
    const HdrToSdr map(level);
    EXPECT_EQ(map.Channel(HalfOf(WhiteOf(level))), 255) << level;
    for (uint32_t bits = 0; bits <= 0x7C00; ++bits) {  // the positive halves and +infinity
      if (ValueOf(static_cast<uint16_t>(bits)) < WhiteOf(level)) continue;
      ASSERT_EQ(map.Channel(static_cast<uint16_t>(bits)), 255)
          << std::hex << bits << std::dec << " at " << level;
    }
  }
}

TEST(HdrToSdr, SpecialHalvesAndNegativeLightAreClamped) {
  struct Case {
    const char* what;
    uint16_t half;
    uint32_t level;
    int code;
  };
  const Case cases[] = {
      {"zero", 0x0000, 1000, 0},
      {"negative zero", 0x8000, 1000, 0},
      {"plus infinity", 0x7C00, 1000, 255},
      {"plus infinity, at the highest level", 0x7C00, UINT32_MAX, 255},
      {"minus infinity", 0xFC00, 1000, 0},
      {"a quiet NaN", 0x7E00, 1000, 0},
      {"a signalling NaN", 0x7C01, 1000, 0},
      {"a NaN with every fraction bit", 0x7FFF, 1000, 0},
      {"a negative NaN", 0xFE00, 1000, 0},
      {"a negative NaN with every bit", 0xFFFF, 1000, 0},
      {"minus one", 0xBC00, 1000, 0},
      {"the most negative half", 0xFBFF, 1000, 0},
      {"a negative denormal", 0x83FF, 1, 0},
      {"the largest half", 0x7BFF, 1000, 255},
      {"the largest half, at a white of 70000 in scRGB (247.66)", 0x7BFF, 70000000, 248},
      {"the largest half, at the highest level (33.06)", 0x7BFF, UINT32_MAX, 33},
      {"the smallest denormal, at 80 nits", 0x0001, 1000, 0},
      {"the largest denormal, at 80 nits", 0x03FF, 1000, 0},
      // At 0.08 nits the denormals are visible: 2^-24 steps times 1000.
      {"the smallest denormal, at a white of 0.08 nits", 0x0001, 1, 0},
      {"16 steps of the smallest denormal (3.14)", 0x0010, 1, 3},
      {"half the denormals' range (48.83)", 0x0200, 1, 49},
      {"the largest denormal (69.85)", 0x03FF, 1, 70},
      {"the smallest normal half (69.88)", 0x0400, 1, 70},
  };
  for (const Case& c : cases) EXPECT_EQ(HdrToSdr(c.level).Channel(c.half), c.code) << c.what;
}

TEST(HdrToSdr, ALevelOfZeroMapsAsScrgbsOwnWhite) {
  const HdrToSdr unknown(0), eighty(1000);
  for (uint32_t bits = 0; bits <= 0xFFFF; ++bits)
    ASSERT_EQ(unknown.Channel(static_cast<uint16_t>(bits)), eighty.Channel(static_cast<uint16_t>(bits)))
        << bits;
}

TEST(HdrToSdr, ARowBecomesBlueGreenRedAndAlphaIsLeftOut) {
  // Each pixel's channels differ, and its alpha would map to a code of its own.
  const HdrToSdr map(2500);
  struct Pixel {
    int red, green, blue, alpha;
  };
  const Pixel pixels[] = {{10, 128, 250, 77}, {250, 10, 128, 0}, {128, 250, 10, 255}, {0, 1, 2, 3}};
  const int32_t width = 4;
  std::vector<uint8_t> row(8 * width);
  for (int32_t x = 0; x < width; ++x)
    PutPixel(&row[8 * x], ScrgbOfCode(pixels[x].red, 2500), ScrgbOfCode(pixels[x].green, 2500),
             ScrgbOfCode(pixels[x].blue, 2500), ScrgbOfCode(pixels[x].alpha, 2500));
  std::vector<uint8_t> bgr(3 * width + 5, 0xA5);  // and bytes past the row, to stay
  map.MapRow(row.data(), width, bgr.data());
  std::vector<uint8_t> expected;
  for (const Pixel& p : pixels)
    expected.insert(expected.end(), {uint8_t(p.blue), uint8_t(p.green), uint8_t(p.red)});
  expected.resize(bgr.size(), 0xA5);
  EXPECT_EQ(bgr, expected);
}

// One pixel of red, green and blue given as multiples of white at `level`,
// mapped: its blue, green and red bytes.
struct Bgr {
  int blue, green, red;
};
Bgr MapPixel(const HdrToSdr& map, uint32_t level, double red, double green, double blue) {
  uint8_t pixel[8], bgr[3];
  PutPixel(pixel, red * WhiteOf(level), green * WhiteOf(level), blue * WhiteOf(level), 1);
  map.MapRow(pixel, 1, bgr);
  return {bgr[0], bgr[1], bgr[2]};
}

const uint32_t kPixelLevels[] = {1000, 2500, 6000, 3120};

// Every channel at or below white: each byte is its own channel's code, as
// without anything above white, whatever the others.
TEST(HdrToSdr, APixelWithNothingAboveWhiteKeepsEachChannelsCode) {
  const double triples[][3] = {
      {1, 1, 1},       {1, 0.5, 0},           {0.999, 1, 0.2},
      {0, 0, 0},       {0.01, 0.9, 0.4},      {-0.5, 1, 0.3},
      {1, -3, 1},      {0.5, 0.5, -HUGE_VAL}, {std::nan(""), 1, 0.7},
      {0.8, 0.6, 0.3}, {0.95, 0.2, 0.9},
  };
  for (uint32_t level : kPixelLevels) {
    const HdrToSdr map(level);
    for (const auto& t : triples) {
      const Bgr mapped = MapPixel(map, level, t[0], t[1], t[2]);
      const double white = WhiteOf(level);
      EXPECT_EQ(mapped.red, map.Channel(HalfOf(t[0] * white)))
          << t[0] << " " << t[1] << " " << t[2] << " at " << level;
      EXPECT_EQ(mapped.green, map.Channel(HalfOf(t[1] * white)))
          << t[0] << " " << t[1] << " " << t[2] << " at " << level;
      EXPECT_EQ(mapped.blue, map.Channel(HalfOf(t[2] * white)))
          << t[0] << " " << t[1] << " " << t[2] << " at " << level;
    }
  }
}

// A colour above white is moved toward the grey of its own luminance (BT.709)
// until its brightest channel is white: its luminance and its hue (the
// direction from that grey) kept, so its channels keep their order; below zero
// is no light. The test's own reference, within one code.
TEST(HdrToSdr, AColourAboveWhiteKeepsItsHueAndLuminance) {
  const double triples[][3] = {
      {2, 0.5, 0},  // an orange highlight, which clipping turns yellow
      {1.5, 0.8, 0.1},
      {0.2, 0.1, 4},
      {1.01, 0.99, 0.5},
      {1.2, 0.3, 0.9},
      {3, 0, 0},
      {0, 1.3, 0},
      {1.001, 0, 0},
      {4, 0.02, 0.01},
      {2, -0.5, 0.1},  // a negative channel counts as none
      {2, std::nan(""), 0.5},
  };
  for (uint32_t level : kPixelLevels) {
    const HdrToSdr map(level);
    for (const auto& t : triples) {
      SCOPED_TRACE(std::to_string(t[0]) + " " + std::to_string(t[1]) + " " + std::to_string(t[2]) + " at " +
                   std::to_string(level));
      double c[3];
      for (int i = 0; i < 3; ++i)
        c[i] = t[i] > 0 ? ValueOf(HalfOf(t[i] * WhiteOf(level))) / WhiteOf(level) : 0;
      const double y = 0.2126 * c[0] + 0.7152 * c[1] + 0.0722 * c[2];
      ASSERT_LT(y, 1);
      const double brightest = std::max({c[0], c[1], c[2]}), k = (1 - y) / (brightest - y);
      const Bgr mapped = MapPixel(map, level, t[0], t[1], t[2]);
      const int codes[3] = {mapped.red, mapped.green, mapped.blue};
      for (int i = 0; i < 3; ++i) {
        EXPECT_NEAR(codes[i], 255 * SrgbEncoded(y + (c[i] - y) * k), 1) << "channel " << i;
        for (int j = 0; j < 3; ++j)
          if (c[i] > c[j]) {
            EXPECT_GE(codes[i], codes[j]) << "channels " << i << " and " << j;
          }
      }
      EXPECT_EQ(std::max({mapped.red, mapped.green, mapped.blue}), 255);
    }
  }
}

TEST(HdrToSdr, ALuminanceAtOrAboveWhiteIsWhite) {
  const double triples[][3] = {
      {1.2, 1.2, 1.2}, {3, 1.5, 0}, {5, 0, 0}, {0, 0, 14}, {HUGE_VAL, 0, 0}, {0, 1.4, 0}, {1e4, -1, 0.5},
  };
  for (uint32_t level : kPixelLevels) {
    const HdrToSdr map(level);
    for (const auto& t : triples) {
      const Bgr mapped = MapPixel(map, level, t[0], t[1], t[2]);
      EXPECT_EQ(mapped.red + mapped.green + mapped.blue, 3 * 255)
          << t[0] << " " << t[1] << " " << t[2] << " at " << level;
    }
  }
}

// Every loop a mapping may take on this processor: the one it takes, and the
// plain one, which a pixel alone (a row of one) always takes.
const HdrLoop kLoops[] = {HdrLoop::kFastest, HdrLoop::kPlain};

TEST(HdrToSdr, TakesTheSse2LoopWhereTheProcessorHasIt) {
#if defined(QV_HDR_SSE2)
  EXPECT_STREQ(HdrToSdr(2500).LoopName(), ProcessorHasSse2() ? "SSE2" : "plain");
#else
  EXPECT_STREQ(HdrToSdr(2500).LoopName(), "plain");
#endif
  EXPECT_STREQ(HdrToSdr(2500, HdrLoop::kPlain).LoopName(), "plain");
}

// Every half in each of the four places of a pixel, the other three a grey
// that may be moved toward grey with it, through each loop: each pixel as it
// maps alone, so the loops agree on which halves are above white (plus
// infinity too, NaNs and alpha never) at levels that put white's half at
// either end of the range.
TEST(HdrToSdr, EveryHalfInEveryPlaceMapsAsAloneThroughEachLoop) {
  for (uint32_t level : {1000u, 2500u, 3120u, 1u, 70000000u, UINT32_MAX})
    for (HdrLoop loop : kLoops) {
      const HdrToSdr map(level, loop), alone(level, HdrLoop::kPlain);
      const uint16_t grey = HalfOf(ScrgbOfCode(250, level));
      // The halves either side of white: the last at or below it (white
      // itself where a half is white) and the next.
      uint16_t atWhite = 0;
      while (atWhite < 0x7BFF && ValueOf(static_cast<uint16_t>(atWhite + 1)) <= WhiteOf(level)) ++atWhite;
      // Rows of every half in one place (red, green, blue, alpha), the others
      // grey; then with white's neighbours in one place, every half in the others.
      for (int rowKind = 0; rowKind < 10; ++rowKind) {
        const int place = rowKind < 4 ? rowKind : (rowKind - 4) % 3;
        const uint16_t fixed = rowKind < 7 ? atWhite : static_cast<uint16_t>(atWhite + 1);
        std::vector<uint8_t> row(8 * 65536);
        for (uint32_t bits = 0; bits <= 0xFFFF; ++bits)
          for (int c = 0; c < 4; ++c) {
            uint16_t half = c == place ? static_cast<uint16_t>(bits) : grey;
            if (rowKind >= 4) half = c == place ? fixed : c == 3 ? grey : static_cast<uint16_t>(bits);
            row[8 * bits + 2 * c] = static_cast<uint8_t>(half & 0xFF);
            row[8 * bits + 2 * c + 1] = static_cast<uint8_t>(half >> 8);
          }
        std::vector<uint8_t> mapped(3 * 65536), expected(mapped.size());
        map.MapRow(row.data(), 65536, mapped.data());
        for (size_t x = 0; x < 65536; ++x) alone.MapRow(&row[8 * x], 1, &expected[3 * x]);
        for (size_t x = 0; x < 65536; ++x)
          ASSERT_TRUE(std::equal(&mapped[3 * x], &mapped[3 * x + 3], &expected[3 * x]))
              << std::hex << "half 0x" << x << std::dec << " in row " << rowKind << " at level " << level
              << ", " << map.LoopName() << " loop: " << int{mapped[3 * x]} << " " << int{mapped[3 * x + 1]}
              << " " << int{mapped[3 * x + 2]} << ", alone " << int{expected[3 * x]} << " "
              << int{expected[3 * x + 1]} << " " << int{expected[3 * x + 2]};
      }
    }
}

// A row maps each pixel as it maps alone, through each loop, wherever the
// pixels above white fall among the runs the row is worked in (32 pixels),
// and for rows read backwards as a turned frame's are: random halves, many of
// them above white, NaNs and negatives among them, in rows of lengths around
// the runs'.
TEST(HdrToSdr, ARowMapsEachPixelAsItMapsAlone) {
  uint32_t seed = 2024;
  for (uint32_t level : kPixelLevels)
    for (HdrLoop loop : kLoops) {
      const HdrToSdr map(level, loop);
      SCOPED_TRACE(map.LoopName());
      for (const int32_t width : {1, 31, 32, 33, 63, 64, 65, 97, 3840}) {
        std::vector<uint8_t> row(8 * static_cast<size_t>(width));
        for (size_t at = 0; at < row.size(); at += 2) {
          seed = seed * 1664525u + 1013904223u;
          // Half of the halves between 0 and 3 times white, the rest any bits.
          const uint16_t half = seed >> 31 ? HalfOf((seed >> 8) % 3000 / 1000.0 * WhiteOf(level))
                                           : static_cast<uint16_t>(seed >> 15);
          row[at] = static_cast<uint8_t>(half & 0xFF);
          row[at + 1] = static_cast<uint8_t>(half >> 8);
        }
        // And bytes past the row, to stay.
        std::vector<uint8_t> alone(3 * static_cast<size_t>(width) + 12, 0xA5), mapped(alone),
            turned(3 * static_cast<size_t>(width));
        for (int32_t x = 0; x < width; ++x) map.MapRow(&row[8 * x], 1, &alone[3 * x]);
        map.MapRow(row.data(), width, mapped.data());
        EXPECT_EQ(mapped, alone) << width << " pixels at " << level;
        alone.resize(turned.size());
        // Turned half way, the row is read from its end: into the picture's row backwards.
        Bitmap24 picture(width, 1);
        map.MapInto({row.data(), row.size(), width, 1}, {0, 0, width, 1}, picture, 0, 0, Turn::Half);
        for (int32_t x = 0; x < width; ++x)
          for (int c = 0; c < 3; ++c) turned[3 * (width - 1 - x) + c] = picture.Pixel(x, 0)[c];
        EXPECT_EQ(turned, alone) << width << " pixels turned at " << level;
      }
    }
}

// The bytes each loop makes of a frame full of highlights, pinned as digests
// of the pictures this mapping has always made of it: a change to any pixel's
// bytes shows here, where the properties above allow it (a code more or less
// toward grey). At levels where the 32-bit and 64-bit programs' tables agree.
// A frame of standard content with a highlight in one channel of four (most
// pixels have one), some light below zero and some halves of any bits, its
// alpha 1.
std::vector<uint8_t> HighlightsFrame(int32_t width, int32_t height, uint32_t level) {
  std::vector<uint8_t> bits(size_t{8} * width * height);
  uint32_t seed = 3535;
  for (size_t at = 0; at < bits.size(); at += 2) {
    seed = seed * 1664525u + 1013904223u;
    const uint32_t draw = seed >> 8;
    double value = draw % 1000 / 1000.0;
    if (draw % 4 == 0) value = 1 + draw % 97 / 10.0;
    if (draw % 64 == 1) value = -(draw % 7) / 100.0;
    uint16_t half = HalfOf(value * WhiteOf(level));
    if (draw % 251 == 2) half = static_cast<uint16_t>(seed >> 16);
    if (at / 2 % 4 == 3) half = 0x3C00;
    bits[at] = static_cast<uint8_t>(half & 0xFF);
    bits[at + 1] = static_cast<uint8_t>(half >> 8);
  }
  return bits;
}

// FNV-1a's 64-bit digest of the bytes.
uint64_t Digest(const uint8_t* bytes, size_t size) {
  uint64_t digest = 14695981039346656037u;
  for (size_t i = 0; i < size; ++i) digest = (digest ^ bytes[i]) * 1099511628211u;
  return digest;
}

TEST(HdrToSdr, AFrameOfHighlightsMapsToTheBytesItAlwaysHas) {
  struct Case {
    uint32_t level;
    uint64_t digest;
  };
  const Case cases[] = {
      {1000, 0x4af5918b9080e375u},
      {2500, 0x36d534159e64c118u},
      {6000, 0x03c6165db94dbab4u},
  };
  const int32_t width = 1024, height = 64;
  for (const Case& c : cases) {
    const std::vector<uint8_t> bits = HighlightsFrame(width, height, c.level);
    for (HdrLoop loop : kLoops) {
      const HdrToSdr map(c.level, loop);
      Bitmap24 picture(width, height);
      map.MapInto({bits.data(), size_t{8} * width, width, height}, {0, 0, width, height}, picture, 0, 0);
      EXPECT_EQ(Digest(picture.Storage(), picture.StorageSize()), c.digest)
          << "at level " << c.level << ", " << map.LoopName() << " loop";
    }
  }
}

// A frame of random halves, its rows padded, mapped from a part whose rows
// start anywhere in a run into a picture at a place of its own, through each
// loop: each pixel where it lands as it maps alone.
TEST(HdrToSdr, AFrameMapsEachPixelAsItMapsAlone) {
  constexpr int32_t kFrameWidth = 150, kFrameHeight = 7;
  constexpr size_t kPitch = 8 * kFrameWidth + 24;
  std::vector<uint8_t> bits(kPitch * kFrameHeight);
  uint32_t seed = 35;
  for (uint8_t& byte : bits) {
    seed = seed * 1664525u + 1013904223u;
    byte = static_cast<uint8_t>(seed >> 24);
  }
  // Runs of standard content, as a desktop has, between the random halves.
  for (size_t at = 0; at < bits.size() / 2; at += 2) {
    const uint16_t half = HalfOf(at % 700 / 1000.0 * WhiteOf(2500));
    bits[at] = static_cast<uint8_t>(half & 0xFF);
    bits[at + 1] = static_cast<uint8_t>(half >> 8);
  }
  const HalfFloatFrame frame = {bits.data(), kPitch, kFrameWidth, kFrameHeight};
  const Rect from = {3, 1, 148, 7};
  const int32_t x = 2, yFromTop = 1;
  for (HdrLoop loop : kLoops) {
    const HdrToSdr map(2500, loop), alone(2500, HdrLoop::kPlain);
    Bitmap24 picture(150, 8), expected(150, 8);
    map.MapInto(frame, from, picture, x, yFromTop);
    for (int32_t fy = from.top; fy < from.bottom; ++fy)
      for (int32_t fx = from.left; fx < from.right; ++fx)
        alone.MapRow(&bits[kPitch * fy + 8 * fx], 1,
                     expected.Pixel(fx - from.left + x, fy - from.top + yFromTop));
    EXPECT_TRUE(std::equal(picture.Storage(), picture.Storage() + picture.StorageSize(), expected.Storage()))
        << map.LoopName();
  }
}

// A frame whose pixel (x, y) maps to red 10 + 20x, green 10 + 20y and blue 200,
// each row followed by padding that would map to white; and a white picture,
// its rows padded too, that a part of the frame is mapped into.
class HdrToSdrInto : public ::testing::Test {
 protected:
  static constexpr int32_t kFrameWidth = 6, kFrameHeight = 5, kWidth = 5, kHeight = 4;
  static constexpr uint32_t kLevel = 6000;

  HdrToSdrInto() : bits_(kPitch * kFrameHeight) {
    for (int32_t y = 0; y < kFrameHeight; ++y) {
      for (int32_t x = 0; x < kFrameWidth; ++x)
        PutPixel(&bits_[kPitch * y + 8 * x], ScrgbOfCode(RedAt(x), kLevel), ScrgbOfCode(GreenAt(y), kLevel),
                 ScrgbOfCode(200, kLevel), 1);
      for (size_t at = 8 * kFrameWidth; at < kPitch; at += 8)
        PutPixel(&bits_[kPitch * y + at], 1e9, 1e9, 1e9, 1);
    }
    frame_ = {bits_.data(), kPitch, kFrameWidth, kFrameHeight};
  }

  static int RedAt(int32_t x) { return 10 + 20 * x; }
  static int GreenAt(int32_t y) { return 10 + 20 * y; }

  // The picture's bytes, bottom row first, as a bottom-up BMP holds them: the
  // frame's part where it lands, white elsewhere, zeros after each row.
  // Turned, the frame is seen the desktop's way up: after a quarter turn, the
  // upright pixel (x, y) is the frame's (y, frame height - 1 - x).
  static std::vector<uint8_t> Expected(const Rect& from, int32_t x, int32_t yFromTop,
                                       Turn turn = Turn::None) {
    const bool sideways = turn == Turn::Quarter || turn == Turn::ThreeQuarters;
    const int64_t uprightWidth = sideways ? kFrameHeight : kFrameWidth;
    const int64_t uprightHeight = sideways ? kFrameWidth : kFrameHeight;
    const size_t stride = (3 * kWidth + 3) / 4 * 4;
    std::vector<uint8_t> bytes(stride * kHeight, 0);
    for (int32_t row = 0; row < kHeight; ++row) {
      const int32_t top = kHeight - 1 - row;
      for (int32_t left = 0; left < kWidth; ++left) {
        const int64_t ux = int64_t{left} - x + from.left, uy = int64_t{top} - yFromTop + from.top;
        const bool inside = ux >= from.left && ux < from.right && uy >= from.top && uy < from.bottom &&
                            ux >= 0 && ux < uprightWidth && uy >= 0 && uy < uprightHeight;
        int64_t fx = ux, fy = uy;
        if (turn == Turn::Quarter) fx = uy, fy = kFrameHeight - 1 - ux;
        if (turn == Turn::Half) fx = kFrameWidth - 1 - ux, fy = kFrameHeight - 1 - uy;
        if (turn == Turn::ThreeQuarters) fx = kFrameWidth - 1 - uy, fy = ux;
        uint8_t* pixel = &bytes[stride * row + 3 * left];
        pixel[0] = inside ? 200 : 255;
        pixel[1] = inside ? static_cast<uint8_t>(GreenAt(static_cast<int32_t>(fy))) : 255;
        pixel[2] = inside ? static_cast<uint8_t>(RedAt(static_cast<int32_t>(fx))) : 255;
      }
    }
    return bytes;
  }

  static constexpr size_t kPitch = 8 * kFrameWidth + 16;
  std::vector<uint8_t> bits_;
  HalfFloatFrame frame_;
};

TEST_F(HdrToSdrInto, APartLandsInPlaceAndWhatFallsOutsideIsLeftOut) {
  struct Case {
    const char* what;
    Rect from;
    int32_t x, yFromTop;
  };
  const Case cases[] = {
      {"a part inside the picture", {2, 1, 5, 3}, 1, 1},
      {"a part at the picture's top-left corner", {1, 2, 3, 5}, 0, 0},
      {"a part filling the picture exactly", {1, 1, 6, 5}, 0, 0},
      {"the whole frame over every edge", {0, 0, 6, 5}, -1, -1},
      {"over the left and top edges", {0, 0, 6, 5}, -4, -3},
      {"over the right and bottom edges", {0, 0, 3, 3}, 3, 2},
      {"one pixel at the bottom-right corner", {5, 4, 6, 5}, 4, 3},
      {"just right of the picture", {0, 0, 6, 5}, 5, 0},
      {"just below the picture", {0, 0, 6, 5}, 0, 4},
      {"just left of the picture", {0, 0, 6, 5}, -6, 0},
      {"just above the picture", {0, 0, 6, 5}, 0, -5},
      {"a part reaching over the frame's left and top edges", {-2, -1, 3, 3}, 0, 0},
      {"a part reaching over the frame's right and bottom edges", {4, 3, 9, 8}, 1, 0},
      {"a part wholly outside the frame", {6, 0, 9, 5}, 0, 0},
      {"a part turned inside out", {4, 3, 1, 1}, 0, 0},
      {"a part with no width", {2, 1, 2, 4}, 1, 1},
      {"a part with no height", {1, 3, 4, 3}, 1, 1},
      {"at the far ends of the place's range", {0, 0, 6, 5}, INT32_MAX, INT32_MIN},
      {"at the other far ends", {0, 0, 6, 5}, INT32_MIN, INT32_MAX},
  };
  const HdrToSdr map(kLevel);
  for (const Case& c : cases) {
    Bitmap24 picture(kWidth, kHeight);
    map.MapInto(frame_, c.from, picture, c.x, c.yFromTop);
    const std::vector<uint8_t> bytes(picture.Storage(), picture.Storage() + picture.StorageSize());
    EXPECT_EQ(bytes, Expected(c.from, c.x, c.yFromTop)) << c.what;
  }
}

// A turned display's frame comes in the display's own orientation: each turn
// brings it the desktop's way up, clipped at the part's, the frame's and the
// picture's edges as an upright one is.
TEST_F(HdrToSdrInto, ATurnedFrameLandsTheDesktopsWayUp) {
  struct Case {
    const char* what;
    Rect from;
    int32_t x, yFromTop;
    Turn turn;
  };
  const Case cases[] = {
      {"a quarter turn, the frame 5 wide and 6 high upright", {0, 0, 5, 6}, 0, -1, Turn::Quarter},
      {"a half turn", {0, 0, 6, 5}, -1, 0, Turn::Half},
      {"three quarters", {0, 0, 5, 6}, 0, -2, Turn::ThreeQuarters},
      {"a quarter turn, a part inside", {1, 2, 4, 5}, 1, 0, Turn::Quarter},
      {"three quarters, a part over the picture's right and bottom edges",
       {1, 1, 5, 6},
       2,
       1,
       Turn::ThreeQuarters},
      {"a half turn, a part reaching past the frame's edges", {-2, -1, 9, 8}, 0, 0, Turn::Half},
      {"a quarter turn, wholly outside the upright frame", {5, 0, 8, 6}, 0, 0, Turn::Quarter},
  };
  const HdrToSdr map(kLevel);
  for (const Case& c : cases) {
    Bitmap24 picture(kWidth, kHeight);
    map.MapInto(frame_, c.from, picture, c.x, c.yFromTop, c.turn);
    const std::vector<uint8_t> bytes(picture.Storage(), picture.Storage() + picture.StorageSize());
    EXPECT_EQ(bytes, Expected(c.from, c.x, c.yFromTop, c.turn)) << c.what;
  }
}

}  // namespace
