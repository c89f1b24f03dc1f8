#include "region/region_selection.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "tests/region/three_displays.h"
#include "tests/support/rect_text.h"

namespace {

using namespace three_displays;
constexpr int kThreshold = 4;

RegionSelection Fresh(Point pointer) {
  return RegionSelection(kArea, kDisplays, kWindows, pointer, kThreshold);
}

std::string Outcome(const RegionSelection& s) {
  if (!s.Finished())
    return "choosing at " + std::to_string(s.Pointer().x) + "," + std::to_string(s.Pointer().y);
  return s.Taken() ? RectText(*s.Taken()) : "cancelled";
}

// The button down at the first point, the mouse through the others, up at the last.
TEST(RegionMouse, DragsAndClicks) {
  struct Case {
    const char* what;
    std::vector<Point> path;
    std::string outcome;
  };
  const Case cases[] = {
      {"down and right", {{10, 20}, {50, 40}, {109, 69}}, "10,20,110,70"},
      {"up and left", {{109, 69}, {50, 40}, {10, 20}}, "10,20,110,70"},
      {"up and right", {{10, 69}, {109, 20}}, "10,20,110,70"},
      {"down and left", {{109, 20}, {10, 69}}, "10,20,110,70"},
      {"past the press and back across it", {{100, 100}, {300, 300}, {50, 60}}, "50,60,101,101"},
      {"from the primary display onto the shorter one", {{1800, 500}, {2000, 900}}, "1800,500,2001,901"},
      {"from the left display at negative places into the primary",
       {{-100, 250}, {100, 300}},
       "-100,250,101,301"},
      {"released below the shorter display: kept on it", {{2500, 500}, {2600, 1070}}, "2500,500,2601,1024"},
      {"released off the virtual screen's left", {{-900, 900}, {-2000, 960}}, "-1024,900,-899,961"},
      {"a click takes the topmost window under it", {{350, 250}, {350, 250}}, RectText(kTopWindow)},
      {"a click on the lower window where it shows", {{800, 600}, {800, 600}}, RectText(kLowerWindow)},
      {"a wobble shorter than a drag is a click",
       {{800, 600}, {803, 597}, {802, 601}},
       RectText(kLowerWindow)},
      {"a click on a window over two displays", {{-400, 400}, {-400, 400}}, RectText(kSpanningWindow)},
      {"a click on no window takes nothing", {{1500, 900}, {1500, 900}}, "choosing at 1500,900"},
      {"a drag just long enough", {{1000, 900}, {1004, 900}}, "1000,900,1005,901"},
  };
  for (const Case& c : cases) {
    RegionSelection s = Fresh(c.path.front());
    s.Press(c.path.front());
    for (size_t i = 1; i + 1 < c.path.size(); ++i) s.MoveTo(c.path[i]);
    s.Release(c.path.back());
    EXPECT_EQ(Outcome(s), c.outcome) << c.what;
  }
}

struct Stroke {
  RegionKey key;
  bool shift;
};
constexpr Stroke kLeftKey = {RegionKey::Left, false}, kRightKey = {RegionKey::Right, false},
                 kUpKey = {RegionKey::Up, false}, kDownKey = {RegionKey::Down, false},
                 kSpace = {RegionKey::Space, false}, kEnter = {RegionKey::Enter, false},
                 kEscape = {RegionKey::Escape, false}, kShiftLeft = {RegionKey::Left, true},
                 kShiftRight = {RegionKey::Right, true}, kShiftDown = {RegionKey::Down, true},
                 kShiftUp = {RegionKey::Up, true};

TEST(RegionKeys, ThePointerTheSelectionAndTheEnd) {
  struct Case {
    const char* what;
    Point start;
    std::vector<Stroke> keys;
    std::string outcome;
  };
  const Case cases[] = {
      {"arrows move by one, with Shift by ten",
       {700, 800},
       {kRightKey, kRightKey, kShiftDown, kUpKey},
       "choosing at 702,809"},
      {"Space, then the arrows move the free corner",
       {700, 800},
       {kSpace, kShiftRight, kRightKey, kDownKey, kDownKey, kEnter},
       "700,800,712,803"},
      {"the free corner up and left of the start",
       {700, 800},
       {kSpace, kShiftLeft, kUpKey, kEnter},
       "690,799,701,801"},
      {"Space and Enter take the one pixel", {700, 800}, {kSpace, kEnter}, "700,800,701,801"},
      {"Enter with nothing selected takes the display under the pointer",
       {700, 800},
       {kEnter},
       RectText(kPrimary)},
      {"on the left display", {-10, 900}, {kEnter}, RectText(kLeft)},
      {"on the right display", {3000, 10}, {kEnter}, RectText(kRight)},
      {"Esc cancels", {700, 800}, {kSpace, kRightKey, kEscape}, "cancelled"},
      {"nothing after Esc", {700, 800}, {kEscape, kEnter}, "cancelled"},
      {"the left display's left edge stops the pointer", {-1020, 500}, {kShiftLeft}, "choosing at -1024,500"},
      {"no step into the black below the shorter display",
       {2000, 1020},
       {kShiftDown},
       "choosing at 2000,1023"},
      {"nor right into the black beside it", {1915, 1050}, {kShiftRight}, "choosing at 1919,1050"},
      {"from the left display to the primary one", {-5, 500}, {kShiftRight}, "choosing at 5,500"},
      {"above the left display: onto its top row", {-10, 205}, {kShiftUp}, "choosing at -10,200"},
      {"a keyboard selection across two displays",
       {-5, 500},
       {kSpace, kShiftRight, kShiftRight, kShiftDown, kEnter},
       "-5,500,16,511"},
  };
  for (const Case& c : cases) {
    RegionSelection s = Fresh(c.start);
    for (const Stroke& k : c.keys) s.Key(k.key, k.shift);
    EXPECT_EQ(Outcome(s), c.outcome) << c.what;
  }
}

TEST(RegionMouse, TheRightButtonCancelsEvenWhileDragging) {
  RegionSelection s = Fresh({100, 100});
  s.Press({100, 100});
  s.MoveTo({400, 400});
  s.Cancel();
  s.Release({400, 400});
  EXPECT_EQ(Outcome(s), "cancelled");
}

TEST(RegionView, OutlinesTheWindowUntilADragStarts) {
  RegionSelection s = Fresh({350, 250});
  ASSERT_TRUE(s.View().hovered);
  EXPECT_EQ(RectText(*s.View().hovered), RectText(kTopWindow));
  EXPECT_FALSE(s.View().selection);
  s.MoveTo({1500, 900});
  EXPECT_FALSE(s.View().hovered) << "no window there";
  s.Press({1500, 900});
  s.MoveTo({1600, 1000});
  EXPECT_FALSE(s.View().hovered);
  ASSERT_TRUE(s.View().selection);
  EXPECT_EQ(RectText(*s.View().selection), "1500,900,1601,1001");
  EXPECT_EQ(InfoLines(s.View()), (std::vector<std::string>{"1600, 1000", "101 x 101"}));
  EXPECT_EQ(InfoLines(Fresh({-7, 300}).View()), (std::vector<std::string>{"-7, 300"}));
}

// The box lies on the pointer's display, clear of the pointer, where the
// display has room for it.
TEST(RegionView, TheMagnifierBesideThePointerOnItsDisplay) {
  struct Case {
    const char* what;
    Point pointer;
  };
  const Case cases[] = {
      {"middle of the primary", {900, 500}},
      {"its bottom-right corner", {1919, 1079}},
      {"its right edge, the next display beside", {1910, 300}},
      {"the left display's left edge", {-1024, 300}},
      {"the left display's bottom-left corner", {-1024, 967}},
      {"the right display's bottom, above the black", {2500, 1023}},
      {"the right display's top-right corner", {3199, 0}},
      {"the primary's top-left corner", {0, 0}},
  };
  for (const Case& c : cases) {
    const Rect display = DisplayAt(c.pointer, kDisplays);
    const Rect box = MagnifierBox(c.pointer, display);
    EXPECT_EQ(box.right - box.left, magnifier::kWidth) << c.what;
    EXPECT_EQ(box.bottom - box.top, magnifier::kHeight) << c.what;
    EXPECT_EQ(RectText(Intersection(box, display)), RectText(box)) << c.what << ": off its display";
    const Rect nearPointer = {c.pointer.x - 8, c.pointer.y - 8, c.pointer.x + 9, c.pointer.y + 9};
    EXPECT_TRUE(IsEmpty(Intersection(box, nearPointer)))
        << c.what << ": under the pointer, " << RectText(box);
  }
  EXPECT_EQ(RectText(MagnifierBox({900, 500}, kPrimary)), "920,520,1042,678") << "below right, where it fits";
  // A display too small for the box beside the pointer still has it all on it.
  const Rect tiny = {0, 0, 160, 160};
  EXPECT_EQ(RectText(Intersection(MagnifierBox({80, 80}, tiny), tiny)),
            RectText(MagnifierBox({80, 80}, tiny)));
}

TEST(RegionView, ThePointerIsClampedOntoTheDisplays) {
  struct Case {
    Point in;
    const char* out;
  };
  const Case cases[] = {{{-500, 100}, "-500,200"}, {{-1100, 1000}, "-1024,967"}, {{2500, 1060}, "2500,1023"},
                        {{5000, -50}, "3199,0"},   {{10, 10}, "10,10"},          {{1925, 1030}, "1919,1030"}};
  for (const Case& c : cases) {
    const Point p = ClampToDisplays(c.in, kDisplays);
    EXPECT_EQ(std::to_string(p.x) + "," + std::to_string(p.y), c.out);
  }
}

}  // namespace
