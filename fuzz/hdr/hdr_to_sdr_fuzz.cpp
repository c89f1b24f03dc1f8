// Any half floats, at any SDR white level, mapped from any part of a frame of
// any small size (reaching past its edges too) into any picture at any place:
// turned any way, each byte of the picture where the frame's part lands is the mapping of its own channel
// (blue, green, red; never alpha) in a pixel with no channel above white, and in one with a channel above
// white its brightest channel is white and no channel with more light has a darker byte; every other byte
// (the rest of the picture, its rows' padding) is as it was, and nothing is
// read outside the frame or written outside the picture (the sanitizers watch); the plain loop makes the
// same bytes as the one the processor takes (rows of 32 pixels and more take SSE2's). Each white level's
// table holds the clamps: black for NaN and below zero, white from white up, and no brighter half darker.
// The input: level (4 bytes, little-endian); the frame's width, height, the part's left, top, width and
// height (from -4, -4, -2 and -2); the place's x and y (signed; -128 and 127 stand for the far ends of the
// range); the picture's width and height; the padding after each frame row (its byte modulo 9) and the turn
// (the same byte divided by 9, modulo 4); then the pixels, repeated as needed.
#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "fuzz/support/property.h"
#include "hdr/hdr_to_sdr.h"

namespace {

constexpr size_t kHeader = 15;

double HalfValue(uint16_t half) {  // finite halves only
  const int exponent = (half >> 10) & 31, fraction = half & 1023;
  const double magnitude = exponent ? std::ldexp(1024 + fraction, exponent - 25) : std::ldexp(fraction, -24);
  return half & 0x8000 ? -magnitude : magnitude;
}

void CheckTable(const HdrToSdr& map, uint32_t level, const std::string& input) {
  const double white = (level ? level : 1000) / 1000.0;
  for (uint32_t bits = 0; bits <= 0xFFFF; ++bits) {
    const uint16_t half = static_cast<uint16_t>(bits);
    const uint8_t code = map.Channel(half);
    const bool finite = (half & 0x7C00) != 0x7C00, positive = !(half & 0x8000);
    if (!finite) {
      Require(code == (half == 0x7C00 ? 255 : 0), "infinity is white, minus infinity and NaN black", input);
    } else if (!positive) {
      Require(code == 0, "no light below zero: black", input);
    } else {
      Require(HalfValue(half) < white || code == 255, "white from white up", input);
      Require(half == 0 || map.Channel(static_cast<uint16_t>(half - 1)) <= code, "no brighter half darker",
              input);
    }
  }
}

// A half's light: none below zero and for NaN.
double Light(uint16_t half) {
  if ((half & 0x7C00) == 0x7C00) return half == 0x7C00 ? HUGE_VAL : 0;
  return half & 0x8000 ? 0 : HalfValue(half);
}

// One table a level and loop, kept while the level stays: building one costs more than a small input.
const HdrToSdr& MapFor(uint32_t level, HdrLoop loop, const std::string& input) {
  static std::unique_ptr<HdrToSdr> maps[2];
  static uint32_t mapLevels[2] = {};
  const size_t which = loop == HdrLoop::kPlain;
  std::unique_ptr<HdrToSdr>& map = maps[which];
  if (!map || mapLevels[which] != level) {
    map = std::make_unique<HdrToSdr>(level, loop);
    mapLevels[which] = level;
    if (loop == HdrLoop::kFastest) CheckTable(*map, level, input);  // the plain loop's table is the same
  }
  return *map;
}

int32_t Place(uint8_t byte) {
  const int8_t place = static_cast<int8_t>(byte);
  return place == -128 ? INT32_MIN : place == 127 ? INT32_MAX : place;
}

}  // namespace

void CheckProperties(const std::string& input) {
  if (input.size() < kHeader) return;
  const auto* in = reinterpret_cast<const uint8_t*>(input.data());
  const uint32_t level = in[0] | in[1] << 8 | in[2] << 16 | static_cast<uint32_t>(in[3]) << 24;
  const int32_t width = in[4] % 48 + 1, height = in[5] % 16 + 1;
  // The part may reach past the frame's edges, or be turned inside out.
  Rect from;
  from.left = in[6] % 24 - 4;
  from.top = in[7] % 24 - 4;
  from.right = from.left + in[8] % 56 - 2;
  from.bottom = from.top + in[9] % 24 - 2;
  const int32_t x = Place(in[10]), y = Place(in[11]);
  const int32_t pictureWidth = in[12] % 49, pictureHeight = in[13] % 17;
  const size_t pitch = size_t{8} * width + in[14] % 9;
  const Turn turn = static_cast<Turn>(in[14] / 9 % 4);
  const bool sideways = turn == Turn::Quarter || turn == Turn::ThreeQuarters;
  const int32_t uprightWidth = sideways ? height : width, uprightHeight = sideways ? width : height;

  // The frame ends right after its last pixel, its padding only between rows.
  std::vector<uint8_t> bits(pitch * (height - 1) + size_t{8} * width);
  const size_t pixels = input.size() - kHeader;
  for (size_t i = 0; i < bits.size(); ++i) bits[i] = pixels ? in[kHeader + i % pixels] : 0;
  const HalfFloatFrame frame = {bits.data(), pitch, width, height};

  // The picture starts as bytes of the input too, padding included.
  Bitmap24 picture(pictureWidth, pictureHeight);
  for (size_t i = 0; i < picture.StorageSize(); ++i) picture.Storage()[i] = in[i % input.size()];
  const std::vector<uint8_t> before(picture.Storage(), picture.Storage() + picture.StorageSize());

  const HdrToSdr& map = MapFor(level, HdrLoop::kFastest, input);
  map.MapInto(frame, from, picture, x, y, turn);
  Bitmap24 plain(pictureWidth, pictureHeight);
  std::copy(before.begin(), before.end(), plain.Storage());
  MapFor(level, HdrLoop::kPlain, input).MapInto(frame, from, plain, x, y, turn);
  Require(std::equal(plain.Storage(), plain.Storage() + plain.StorageSize(), picture.Storage()),
          "the plain loop makes the same bytes", input);

  for (int32_t row = 0; row < pictureHeight; ++row) {
    const int32_t top = pictureHeight - 1 - row;
    for (size_t at = 0; at < picture.Stride(); ++at) {
      const size_t index = picture.Stride() * row + at;
      const int64_t column = static_cast<int64_t>(at / 3);
      const int64_t ux = column - x + from.left, uy = int64_t{top} - y + from.top;
      const bool inside = column < pictureWidth && ux >= from.left && ux < from.right && uy >= from.top &&
                          uy < from.bottom && ux >= 0 && ux < uprightWidth && uy >= 0 && uy < uprightHeight;
      if (!inside) {
        Require(picture.Storage()[index] == before[index],
                "bytes outside the part's place are left as they were", input);
        continue;
      }
      // The frame's pixel shown there, turned back: a quarter turn shows the
      // frame's (uy, frame height - 1 - ux).
      int64_t fx = ux, fy = uy;
      if (turn == Turn::Quarter) fx = uy, fy = height - 1 - ux;
      if (turn == Turn::Half) fx = width - 1 - ux, fy = height - 1 - uy;
      if (turn == Turn::ThreeQuarters) fx = width - 1 - uy, fy = ux;
      // Blue, green, red: the halves at 4, 2 and 0 of the frame's pixel.
      const uint8_t* pixel = bits.data() + pitch * static_cast<size_t>(fy) + 8 * static_cast<size_t>(fx);
      const size_t channel = 4 - 2 * (at % 3);
      const auto halfAt = [pixel](size_t offset) {
        return static_cast<uint16_t>(pixel[offset] | pixel[offset + 1] << 8);
      };
      const uint16_t half = halfAt(channel);
      if (!map.AboveWhite(halfAt(0)) && !map.AboveWhite(halfAt(2)) && !map.AboveWhite(halfAt(4))) {
        Require(picture.Storage()[index] == map.Channel(half), "each byte is its own channel's mapping",
                input);
        continue;
      }
      if (at % 3 != 0) continue;  // the pixel's three bytes at once, from its first
      const uint8_t* bgr = picture.Storage() + index;
      Require(std::max({bgr[0], bgr[1], bgr[2]}) == 255, "a colour above white has a white channel", input);
      for (size_t a = 0; a < 3; ++a)
        for (size_t b = 0; b < 3; ++b)
          Require(!(Light(halfAt(4 - 2 * a)) > Light(halfAt(4 - 2 * b))) || bgr[a] >= bgr[b],
                  "a channel with more light has no darker byte", input);
    }
  }
}
