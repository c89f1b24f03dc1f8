#pragma once
// The overlay's pixels, composed in memory: the frozen picture dimmed, the
// selection as it was frozen, the frames and the magnifier. The window blits
// what this composes and writes the magnifier's text over it.
#include <cstddef>
#include <cstdint>

#include "base/rect.h"
#include "pictures/bitmap24.h"
#include "region/region_selection.h"

// 32-bit pixels 0x00RRGGBB, rows top-down (a DIB section's bits); not owned.
struct Canvas {
  uint8_t* bits;
  size_t stride;
  int32_t width, height;
  uint32_t* Row(int32_t y) const {
    return reinterpret_cast<uint32_t*>(bits + stride * static_cast<size_t>(y));
  }
};

namespace overlay_colours {
constexpr uint32_t kSelectionFrame = 0x3399FF;
constexpr uint32_t kWindowOutline = 0xFFB000;
constexpr uint32_t kMagnifierBorder = 0xFFFFFF;
constexpr uint32_t kCrosshair = 0x3399FF;
constexpr uint32_t kTextBackground = 0x202020;
constexpr uint32_t kText = 0xFFFFFF;
}  // namespace overlay_colours

// Five eighths of each channel: dark enough to tell the selection, light
// enough to see what to select.
inline uint8_t Dimmed(uint8_t channel) {
  return static_cast<uint8_t>(channel * 5 / 8);
}

// The whole picture, dimmed, into a canvas of its size.
void PaintDimmed(const Bitmap24& picture, const Canvas& dimmed);

// Composes the overlay inside clip (screen pixels) into out, whose pixel (0,0)
// and the picture's lie at origin on the screen; dimmed is PaintDimmed's.
void ComposeOverlay(const Bitmap24& picture, const Canvas& dimmed, Point origin, const RegionView& view,
                    Rect clip, const Canvas& out);

// The smallest rectangle holding everything drawn over the dimmed picture:
// outside it the overlay is the dimmed picture alone.
Rect DrawnBounds(const RegionView& view);

// Where the magnifier's text goes, inside its box.
Rect MagnifierTextRect(const Rect& box);
