#pragma once
#include "screen_copy/mouse_pointer.h"

// The pointer through USER: its place from GetCursorPos, its shape drawn with
// DrawIconEx at the size of the shape's own bitmaps, in physical pixels while
// the thread is per-monitor aware.
class Win32MousePointer : public MousePointer {
 public:
  bool Position(Point& position) override;
  bool Take(Shot& shot) override;
  void Release(PointerShape shape) override;
  void Draw(PointerShape shape, int32_t left, int32_t top, SurfaceBitmap& image) override;
};
