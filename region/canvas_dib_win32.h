#pragma once
// A canvas whose pixels live in a 32-bit top-down DIB section: composed in
// memory, blitted to the window by GDI, with no conversion on the way.
#include <windows.h>

#include "base/handles_win32.h"
#include "region/overlay_picture.h"

class CanvasDib {
 public:
  // Raises EOutOfResources when the system has no room for it.
  CanvasDib(int32_t width, int32_t height);
  HGDIOBJ Bitmap() const { return bitmap_.Get(); }
  const Canvas& Pixels() const { return canvas_; }

 private:
  UniqueBitmap bitmap_;
  Canvas canvas_ = {nullptr, 0, 0, 0};
};
