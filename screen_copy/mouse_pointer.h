#pragma once
// The mouse pointer as the capture reads it: where it is, and its shape drawn
// into a picture. The system's in the program, a fake in tests.
#include <cstdint>

#include "base/rect.h"
#include "screen_copy/surface_bitmap.h"
#include "screen_copy/system_handle.h"

class MousePointer {
 public:
  // A copy of the pointer's shape, to be given back to Release, and where the
  // shape's top-left corner is on the screen (the pointer's place less its hot
  // spot), in physical pixels.
  struct Shot {
    PointerShape shape;
    int32_t left, top;
  };

  virtual ~MousePointer() = default;
  // Where the pointer's hot spot is on the screen, in physical pixels, shown or
  // not; false when the system cannot say (a secure desktop has the input).
  virtual bool Position(Point& position) = 0;
  // The pointer as the user sees it now. False when the pointer is hidden,
  // when the system draws none while touch or pen is used, and when its shape
  // cannot be had.
  virtual bool Take(Shot& shot) = 0;
  virtual void Release(PointerShape shape) = 0;
  // Draws the shape into the picture as the system draws the pointer, its
  // top-left corner at (left, top) of the picture; what falls outside the
  // picture is left out. A shape that cannot be drawn leaves the picture as it
  // is: the picture is worth more than the pointer in it.
  virtual void Draw(PointerShape shape, int32_t left, int32_t top, SurfaceBitmap& image) = 0;
};
