#pragma once
// An HDR display's desktop as a standard picture shows it. With HDR on, Windows
// composes the desktop in scRGB: linear light with sRGB's primaries, as half
// floats, where 1.0 is 80 nits and standard content (windows, text, photos)
// sits at the display's SDR white level. Dividing by that level brings
// standard content back to 0..1, and sRGB's transfer function then gives the
// 8-bit values a standard display would be sent for it. A colour brighter than
// white, which a standard picture has no room for, is brought toward the grey
// of its own luminance until it fits: its hue kept, where clipping each
// channel would turn an orange highlight yellow.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "base/rect.h"
#include "pictures/bitmap24.h"

// Pixels of red, green, blue and alpha half floats (8 bytes, little-endian),
// rows from the top, as the desktop duplication gives them.
struct HalfFloatFrame {
  const uint8_t* bits = nullptr;
  size_t pitch = 0;  // bytes from the start of one row to the next
  int32_t width = 0;
  int32_t height = 0;
};

// How far a display is turned clockwise (Windows' DXGI_MODE_ROTATION): its
// frames come in the display's own orientation, and turning one this far puts
// it the desktop's way up. A quarter: the desktop's pixel (x, y) is the frame's
// (y, frame height - 1 - x); three quarters: (frame width - 1 - y, x).
enum class Turn { None, Quarter, Half, ThreeQuarters };

// The loop rows are mapped with. Both give the same bytes.
enum class HdrLoop {
  kFastest,  // the fastest this processor runs: SSE2's where it has it
  kPlain,    // the one for any processor, as tests and benchmarks compare
};

class HdrToSdr {
 public:
  // sdrWhiteLevel: the display's SDR white level in thousandths of 80 nits, as
  // Windows reports it (1000: 80 nits; 2500: 200 nits); 0, which Windows never
  // reports, as 80 nits.
  explicit HdrToSdr(uint32_t sdrWhiteLevel, HdrLoop loop = HdrLoop::kFastest);

  // The loop this mapping takes for a display's upright rows, for the tests
  // and benchmarks: "SSE2" or "plain". Turned frames and what is left of a row
  // short of 32 pixels always take the plain one.
  const char* LoopName() const;

  // One channel's half float (its bits) as an 8-bit sRGB value: at and above
  // white 255; negative values, NaN and minus infinity 0. A pixel none of
  // whose channels is above white is these three values.
  uint8_t Channel(uint16_t half) const { return static_cast<uint8_t>(table_[half]); }

  // True for a half above white (plus infinity too): its pixel is brought
  // toward grey, each of its channels no longer Channel's.
  bool AboveWhite(uint16_t half) const { return (table_[half] & kAboveWhite) != 0; }

  // width pixels of one row of the frame into blue-green-red bytes.
  void MapRow(const uint8_t* rgbaHalf, int32_t width, uint8_t* bgr) const;

  // The part `from` (in the desktop's orientation) of the frame, turned as
  // `turn` says, into the picture with its top-left corner at (x, yFromTop);
  // what of it lies outside the frame, or would fall outside the picture, is
  // left out, and the picture there is left as it was.
  void MapInto(const HalfFloatFrame& frame, const Rect& from, Bitmap24& image, int32_t x, int32_t yFromTop,
               Turn turn = Turn::None) const;

 private:
  // count pixels, each `step` bytes after the one before, into blue-green-red.
  // kStep: the step when it is known (8, a row's pixels one after another), 0
  // for one given; known, it leaves the 32-bit program a register more.
  template <ptrdiff_t kStep>
  void MapPixels(const uint8_t* rgbaHalf, ptrdiff_t step, int32_t count, uint8_t* bgr) const;
  // Those of up to 32 pixels, from rgbaHalf each `step` bytes on, whose bits
  // are set in `above` (pixel x at bit x), brought toward grey into
  // blue-green-red, with light_'s and lightCodes_' data.
  template <ptrdiff_t kStep>
  void MapAllAboveWhite(uint32_t above, const uint8_t* rgbaHalf, ptrdiff_t step, uint8_t* bgr) const;

  // Each half's code, with kAboveWhite added for a half above white.
  static constexpr uint16_t kAboveWhite = 0x100;
  std::vector<uint16_t> table_;
  // The largest half at or below white: those above it up to plus infinity
  // (0x7C00) are above white, which the SSE2 loop tests without the table.
  uint16_t whiteBits_ = 0;
  bool sse2_ = false;
  // For the colours brought toward grey, in whole numbers, where white is
  // kWhite: each half's light (at most kMostLight, more than any colour whose
  // luminance is below white has, which plus infinity has; none for negative
  // halves, minus infinity and NaNs: every half has its entry), and the 8-bit
  // value of each amount of light from black (0) to white (kWhite).
  // In 4096ths of white, every sum below fits in 32 bits.
  static constexpr uint32_t kWhite = 4096, kMostLight = 14 * kWhite;
  std::vector<uint16_t> light_;
  std::vector<uint8_t> lightCodes_;
};
