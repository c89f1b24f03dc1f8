#pragma once
// The region the user drags: the seam between the capture, which freezes the
// screen and cuts the picture, and the overlay the user selects on. The overlay
// in the program, a fake in the capture's tests.
#include <optional>
#include <vector>

#include "base/rect.h"
#include "pictures/bitmap24.h"

// What the user selects on: every display as it was at the key press.
struct RegionScene {
  // The frozen copy of `area`, black between displays, the pointer drawn in
  // where it is to be.
  const Bitmap24& picture;
  Rect area;                   // the virtual screen, in real pixels: where the picture lies
  std::vector<Rect> displays;  // each display's whole rectangle
  // The windows as a window capture takes them (visible frame, clipped to the
  // displays), topmost first: a click without a drag takes the one under it.
  std::vector<Rect> windows;
};

class RegionChooser {
 public:
  virtual ~RegionChooser() = default;
  // Told the area before its copy is made, so that what needs no picture (a
  // window, hidden, and its buffers) can be made while the screen is copied.
  // Shows nothing and changes nothing on the screen or in its list of windows;
  // what cannot be made is made again, or raised, by Choose. Without a Choose
  // after it, what it made goes with the chooser or the next Prepare.
  virtual void Prepare(const Rect& area) = 0;
  // The rectangle the user took, inside scene.area and not empty; nothing when
  // the user cancelled. Raises the program's errors when the overlay cannot be
  // shown.
  virtual std::optional<Rect> Choose(const RegionScene& scene) = 0;
};
