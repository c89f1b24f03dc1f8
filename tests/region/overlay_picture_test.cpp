#include "region/overlay_picture.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "region/region_selection.h"
#include "tests/support/rect_text.h"
#include "tests/support/test_patterns.h"

namespace {

// A small virtual screen at negative places: two displays, black between.
const Rect kArea = {-300, -40, 340, 360};
const std::vector<Rect> kDisplays = {{-300, 0, 0, 300}, {0, -40, 340, 360}};
const std::vector<Rect> kWindows = {{20, 20, 200, 150}, {-250, 100, 100, 250}};

struct World {
  Bitmap24 picture{kArea.right - kArea.left, kArea.bottom - kArea.top};
  std::vector<uint8_t> dimmedBits, outBits;
  Canvas dimmed = CanvasOf(dimmedBits), out = CanvasOf(outBits);
  const Point origin = {kArea.left, kArea.top};

  World() {
    for (int32_t y = 0; y < picture.Height(); ++y)
      for (int32_t x = 0; x < picture.Width(); ++x) {
        const uint32_t c = FinePattern(x, y);
        uint8_t* p = picture.Pixel(x, y);
        p[0] = c & 255;
        p[1] = c >> 8 & 255;
        p[2] = c >> 16 & 255;
      }
    PaintDimmed(picture, dimmed);
  }
  Canvas CanvasOf(std::vector<uint8_t>& bits) const {
    const int32_t width = kArea.right - kArea.left, height = kArea.bottom - kArea.top;
    bits.assign(static_cast<size_t>(width) * height * 4, 0xAB);
    return {bits.data(), static_cast<size_t>(width) * 4, width, height};
  }
  // The overlay's pixel at a screen place.
  uint32_t At(const Canvas& c, Point p) const { return c.Row(p.y - origin.y)[p.x - origin.x]; }
  uint32_t Frozen(Point p) const { return FinePattern(p.x - origin.x, p.y - origin.y); }
  static uint32_t Dim(uint32_t c) {
    return static_cast<uint32_t>(Dimmed(c >> 16 & 255)) << 16 |
           static_cast<uint32_t>(Dimmed(c >> 8 & 255)) << 8 | Dimmed(c & 255);
  }
  std::vector<uint32_t> Compose(const RegionView& view) {
    ComposeOverlay(picture, dimmed, origin, view, kArea, out);
    return {reinterpret_cast<uint32_t*>(outBits.data()),
            reinterpret_cast<uint32_t*>(outBits.data() + outBits.size())};
  }
};

TEST(OverlayPicture, DimmedOutsideTheSelectionItsOwnPixelsInside) {
  World w;
  RegionSelection s(kArea, kDisplays, kWindows, {-280, 10}, 4);
  s.Press({-280, 10});
  s.MoveTo({60, 280});  // across the black between the displays
  const RegionView view = s.View();
  ASSERT_TRUE(view.selection);
  w.Compose(view);
  const Rect sel = *view.selection;
  const Rect box = view.info;
  int wrongInside = 0, wrongOutside = 0;
  for (int32_t y = kArea.top; y < kArea.bottom; ++y)
    for (int32_t x = kArea.left; x < kArea.right; ++x) {
      const Point p = {x, y};
      const bool inBox = x >= box.left && x < box.right && y >= box.top && y < box.bottom;
      const bool inSelection = x >= sel.left && x < sel.right && y >= sel.top && y < sel.bottom;
      const bool nearFrame = x >= sel.left - kSelectionFrame && x < sel.right + kSelectionFrame &&
                             y >= sel.top - kSelectionFrame && y < sel.bottom + kSelectionFrame;
      if (inBox) continue;
      if (inSelection)
        wrongInside += w.At(w.out, p) != w.Frozen(p);
      else if (!nearFrame)
        wrongOutside += w.At(w.out, p) != World::Dim(w.Frozen(p));
    }
  EXPECT_EQ(wrongInside, 0);
  EXPECT_EQ(wrongOutside, 0);
  EXPECT_EQ(w.At(w.out, {sel.left - 1, sel.top + 5}), overlay_colours::kSelectionFrame);
  EXPECT_EQ(w.At(w.out, {sel.right + 1, sel.bottom}), overlay_colours::kSelectionFrame);
  EXPECT_EQ(w.At(w.out, {sel.left - kSelectionFrame - 1, sel.top + 5}),
            World::Dim(w.Frozen({sel.left - kSelectionFrame - 1, sel.top + 5})));
}

TEST(OverlayPicture, TheWindowUnderThePointerOutlinedInside) {
  World w;
  RegionSelection s(kArea, kDisplays, kWindows, {150, 100}, 4);
  w.Compose(s.View());
  const Rect window = kWindows[0];
  EXPECT_EQ(w.At(w.out, {window.left, window.top + 60}), overlay_colours::kWindowOutline);
  EXPECT_EQ(w.At(w.out, {window.left + kWindowOutline - 1, window.top + 60}),
            overlay_colours::kWindowOutline);
  EXPECT_EQ(w.At(w.out, {window.left + kWindowOutline, window.top + 60}),
            World::Dim(w.Frozen({window.left + kWindowOutline, window.top + 60})));
  EXPECT_EQ(w.At(w.out, {window.left - 1, window.top + 60}),
            World::Dim(w.Frozen({window.left - 1, window.top + 60})));
}

// Each magnified pixel is a block of the frozen pixel (not the dimmed one),
// black beyond the picture's edge.
TEST(OverlayPicture, TheMagnifierShowsTheFrozenPixelsAroundThePointer) {
  World w;
  // The second at the left display's bottom-left corner, the picture's edge beside it.
  for (const Point start : {Point{100, 60}, Point{kArea.left, 299}}) {
    RegionSelection s(kArea, kDisplays, {}, start, 4);
    const RegionView view = s.View();
    const Point pointer = view.pointer;
    ASSERT_EQ(pointer.x, start.x);
    ASSERT_EQ(pointer.y, start.y);
    w.Compose(view);
    using namespace magnifier;
    const int32_t left = view.info.left + kBorder, top = view.info.top + kBorder;
    // Cells off the crosshair's lines, sampled at a corner of each block.
    for (int j : {0, 3, kPixels - 1})
      for (int i : {0, 5, kPixels - 1}) {
        const Point source = {pointer.x + i - kPixels / 2, pointer.y + j - kPixels / 2};
        const bool inside = source.x >= kArea.left && source.x < kArea.right && source.y >= kArea.top &&
                            source.y < kArea.bottom;
        const uint32_t expected = inside ? w.Frozen(source) : 0;
        EXPECT_EQ(w.At(w.out, {left + i * kZoom, top + j * kZoom}), expected) << i << "," << j;
        EXPECT_EQ(w.At(w.out, {left + i * kZoom + 1, top + j * kZoom + 1}), expected) << i << "," << j;
      }
    // The pointer's own pixel, inside its frame.
    const int32_t middle = kPixels / 2 * kZoom;
    EXPECT_EQ(w.At(w.out, {left + middle + 1, top + middle + 1}), w.Frozen(pointer));
    EXPECT_EQ(w.At(w.out, {left + middle - 1, top + middle + 2}), overlay_colours::kCrosshair);
  }
}

// Any pixel that differs between two views lies in a rectangle the window
// repaints: every move is composed whole, before and after, and compared.
TEST(OverlayPicture, EveryPixelThatChangesIsRepainted) {
  struct Step {
    const char* what;
    enum { Move, Press, Release, Space } kind;
    Point to;
  };
  const std::vector<Step> steps = {
      {"the pointer over no window", Step::Move, {250, 300}},
      {"onto a window", Step::Move, {150, 100}},
      {"onto the other, lower window", Step::Move, {-100, 200}},
      {"off every window", Step::Move, {300, 330}},
      {"the button down", Step::Press, {250, 300}},
      {"a drag starts", Step::Move, {220, 260}},
      {"the free corner up and left", Step::Move, {219, 259}},
      {"down and right past the fixed corner", Step::Move, {290, 340}},
      {"across the black onto the other display", Step::Move, {-50, 20}},
      {"one pixel right", Step::Move, {-49, 20}},
      {"up, off the area", Step::Move, {-49, -100}},
      {"the button up, the selection taken", Step::Release, {-49, -100}},
  };
  const std::vector<Step> keyboard = {{"Space", Step::Space, {0, 0}},
                                      {"then a move", Step::Move, {140, 120}}};
  for (const std::vector<Step>* run : {&steps, &keyboard}) {
    World w;
    RegionSelection s(kArea, kDisplays, kWindows, {10, 10}, 4);
    std::vector<uint32_t> before = w.Compose(s.View());
    for (const Step& step : *run) {
      const RegionView old = s.View();
      switch (step.kind) {
        case Step::Move:
          s.MoveTo(step.to);
          break;
        case Step::Press:
          s.Press(step.to);
          break;
        case Step::Release:
          s.Release(step.to);
          break;
        case Step::Space:
          s.Key(RegionKey::Space, false);
          break;
      }
      if (s.Finished()) break;
      const std::vector<Rect> changed = ChangedRects(old, s.View());
      const std::vector<uint32_t> after = w.Compose(s.View());
      int missed = 0;
      for (int32_t y = 0; y < w.out.height; ++y)
        for (int32_t x = 0; x < w.out.width; ++x) {
          if (before[y * w.out.width + x] == after[y * w.out.width + x]) continue;
          const Point p = {x + kArea.left, y + kArea.top};
          bool repainted = false;
          for (const Rect& r : changed)
            repainted |= p.x >= r.left && p.x < r.right && p.y >= r.top && p.y < r.bottom;
          if (!repainted && missed++ == 0)
            ADD_FAILURE() << step.what << ": " << p.x << "," << p.y << " missed";
        }
      EXPECT_EQ(missed, 0) << step.what << ", repainted " << ::testing::PrintToString(RectTexts(changed));
      // The window blits the dimmed copy itself outside what is drawn over it.
      const Rect drawn = DrawnBounds(s.View());
      int drawnOutside = 0;
      for (int32_t y = 0; y < w.out.height; ++y)
        for (int32_t x = 0; x < w.out.width; ++x) {
          const Point p = {x + kArea.left, y + kArea.top};
          const bool inDrawn =
              p.x >= drawn.left && p.x < drawn.right && p.y >= drawn.top && p.y < drawn.bottom;
          drawnOutside += !inDrawn && after[y * w.out.width + x] != w.dimmed.Row(y)[x];
        }
      EXPECT_EQ(drawnOutside, 0) << step.what << ": drawn outside " << RectText(drawn);
      before = after;
    }
  }
}

// One step of the free corner repaints a sliver of a large selection, not all of it.
TEST(OverlayPicture, AMoveRepaintsTheEdgesThatMovedAndTheMagnifier) {
  RegionSelection s(kArea, kDisplays, kWindows, {10, 10}, 4);
  s.Press({10, 10});
  s.MoveTo({300, 300});
  const RegionView before = s.View();
  s.MoveTo({301, 301});
  int64_t area = 0;
  for (const Rect& r : ChangedRects(before, s.View())) area += int64_t{r.right - r.left} * (r.bottom - r.top);
  EXPECT_LT(area, 2 * (2 * 300 * (1 + 2 * kSelectionFrame)) + 2 * magnifier::kWidth * magnifier::kHeight);
  EXPECT_TRUE(ChangedRects(before, before).empty());
}

}  // namespace
