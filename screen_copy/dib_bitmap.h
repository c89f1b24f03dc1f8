#pragma once
// A picture whose pixels live in a GDI DIB section, so GDI can draw into it and
// the writers read the same bytes with no copy.
#include <windows.h>

#include <memory>

#include "base/handles_win32.h"
#include "screen_copy/surface_bitmap.h"

class DibBitmap24 : public SurfaceBitmap {
 public:
  // White; raises EOutOfResources when the system has no room for it.
  static std::unique_ptr<DibBitmap24> Create(int32_t width, int32_t height);
  // The DIB section, to select into a DC.
  SurfaceHandle Surface() const override { return SurfaceHandle::Of(bitmap_.Get()); }

 private:
  DibBitmap24(int32_t width, int32_t height, UniqueBitmap bitmap, uint8_t* bits);
  UniqueBitmap bitmap_;
};
