#pragma once
// The screen as the capture copies it: its displays, a DC over all of them, and
// the pictures the copy goes into. GDI in the program, a fake in tests. All
// sizes and places are in physical pixels of the screen.
#include <cstdint>
#include <memory>
#include <vector>

#include "base/rect.h"
#include "screen_copy/surface_bitmap.h"
#include "screen_copy/system_handle.h"

class Screen {
 public:
  virtual ~Screen() = default;
  // A DC over the whole desktop in screen coordinates, whose origin is the
  // top-left corner of the primary display; 0 when the system gives none.
  virtual ScreenDC AcquireScreenDC() = 0;
  virtual void ReleaseScreenDC(ScreenDC dc) = 0;
  // The primary display, from (0, 0).
  virtual Rect PrimaryDisplay() = 0;
  // The bounds of all displays together, as the system keeps them apart from
  // the list below: for when the displays cannot be listed.
  virtual Rect VirtualScreen() = 0;
  // Each display's whole rectangle (not its work area), in any order; false
  // when the system cannot list them.
  virtual bool Displays(std::vector<Rect>& displays) = 0;
  // A white picture; raises EOutOfResources when the system has no room.
  virtual std::unique_ptr<SurfaceBitmap> CreateImage(int32_t width, int32_t height) = 0;
  // Copies the picture's size from (left, top) of the DC into it, 1:1; raises
  // the system's error when the copy fails.
  virtual void CopyPixels(ScreenDC dc, int32_t left, int32_t top, SurfaceBitmap& image) = 0;
};
