#pragma once
#include "pictures/bitmap24.h"
#include "screen_copy/system_handle.h"

// A picture the window system made: its pixels, and the system's own drawing
// surface over the same bytes (0 where it has none), which the screen is copied
// and the pointer drawn into.
class SurfaceBitmap : public Bitmap24 {
 public:
  using Bitmap24::Bitmap24;
  virtual SurfaceHandle Surface() const = 0;
};
