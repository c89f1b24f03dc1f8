#pragma once
// The mouse pointer where the test puts it, recording the calls that read,
// take, draw and give back its shape.
#include <cstdint>
#include <string>

#include "screen_copy/mouse_pointer.h"
#include "tests/screen_copy/fake_desktop.h"

// The pointer: at `position` (unless placeKnown is false), shown with shape 55,
// its corner at (shot.left, shot.top) of the screen; drawn as 2 x 2 blue pixels.
class FakePointer : public MousePointer {
 public:
  explicit FakePointer(Calls& calls) : calls_(calls) {}

  bool placeKnown = true;
  Point position = {101, 51};
  bool shown = true;
  Shot shot = {PointerShape{55}, 101, 51};
  static constexpr uint32_t kBlue = 0x1020F0;  // 0x00RRGGBB

  bool Position(Point& at) override {
    calls_.push_back("pointer position");
    if (placeKnown) at = position;
    return placeKnown;
  }

  bool Take(Shot& taken) override {
    calls_.push_back("take pointer");
    if (shown) taken = shot;
    return shown;
  }
  void Release(PointerShape shape) override {
    calls_.push_back("release pointer " + std::to_string(shape.value));
  }
  // As far as the 2 x 2 pixels from (left, top) on are in the picture.
  void Draw(PointerShape shape, int32_t left, int32_t top, SurfaceBitmap& image) override {
    calls_.push_back("draw pointer " + std::to_string(shape.value) + " at " + std::to_string(left) + "," +
                     std::to_string(top));
    for (int32_t y = top; y < top + 2; ++y)
      for (int32_t x = left; x < left + 2; ++x)
        if (x >= 0 && y >= 0 && x < image.Width() && y < image.Height())
          FakeScreen::Paint(image, x, y, kBlue);
  }

 private:
  Calls& calls_;
};
