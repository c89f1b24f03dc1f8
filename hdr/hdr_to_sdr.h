#pragma once
// An HDR display's desktop as a standard picture shows it. With HDR on, Windows
// composes the desktop in scRGB: linear light with sRGB's primaries, as half
// floats, where 1.0 is 80 nits and standard content (windows, text, photos)
// sits at the display's SDR white level. Dividing by that level brings
// standard content back to 0..1, and sRGB's transfer function then gives the
// 8-bit values a standard display would be sent for it.
#include <array>
#include <cstddef>
#include <cstdint>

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

class HdrToSdr {
 public:
  // sdrWhiteLevel: the display's SDR white level in thousandths of 80 nits, as
  // Windows reports it (1000: 80 nits; 2500: 200 nits); 0, which Windows never
  // reports, as 80 nits.
  explicit HdrToSdr(uint32_t sdrWhiteLevel);

  // One channel's half float (its bits) as an 8-bit sRGB value: at and above
  // white 255; negative values, NaN and minus infinity 0.
  uint8_t Channel(uint16_t half) const { return table_[half]; }

  // width pixels of one row of the frame into blue-green-red bytes.
  void MapRow(const uint8_t* rgbaHalf, int32_t width, uint8_t* bgr) const;

  // The part `from` of the frame into the picture with its top-left corner at
  // (x, yFromTop); what of it lies outside the frame, or would fall outside the
  // picture, is left out, and the picture there is left as it was.
  void MapInto(const HalfFloatFrame& frame, const Rect& from, Bitmap24& image, int32_t x,
               int32_t yFromTop) const;

 private:
  std::array<uint8_t, 65536> table_;
};
