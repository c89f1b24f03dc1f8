#include "screen_copy/display_layout.h"

#include <gtest/gtest.h>

#include <climits>
#include <optional>
#include <string>
#include <vector>

#include "tests/screen_copy/fake_desktop.h"
#include "tests/support/rect_text.h"

namespace {

// One reading gives the outline and the list together; where the displays
// cannot be listed, or none has a size, the desktop's bounds and no list.
TEST(ReadDisplays, TheOutlineAndTheListFromOneReading) {
  using Texts = std::vector<std::string>;
  struct Case {
    const char* what;
    std::vector<Rect> displays;
    bool listed;
    std::vector<std::vector<Rect>> later;
    std::string outline;
    std::optional<Texts> list;
  };
  const Rect bounds = {-7, -7, 70, 70};  // the desktop's bounds, when read
  const Case cases[] = {
      {"two displays side by side",
       {{0, 0, 4, 3}, {4, 0, 8, 3}},
       true,
       {},
       "0,0,8,3",
       Texts{"0,0,4,3", "4,0,8,3"}},
      {"one left of the primary one and higher",
       {{0, 0, 4, 3}, {-3, -2, 0, 1}},
       true,
       {},
       "-3,-2,4,3",
       Texts{"0,0,4,3", "-3,-2,0,1"}},
      {"a display of no size is in the list, not in the outline",
       {{0, 0, 4, 3}, {9, 9, 9, 12}},
       true,
       {},
       "0,0,4,3",
       Texts{"0,0,4,3", "9,9,9,12"}},
      {"the displays change after the list is read: the outline is the list's",
       {{0, 0, 4, 3}},
       true,
       {{{6, 0, 10, 3}}},
       "0,0,4,3",
       Texts{"0,0,4,3"}},
      {"not listed: the desktop's bounds", {{0, 0, 4, 3}}, false, {}, RectText(bounds), std::nullopt},
      {"none listed: the desktop's bounds", {}, true, {}, RectText(bounds), std::nullopt},
      {"only displays of no size: the desktop's bounds",
       {{0, 0, 0, 3}, {4, 4, 9, 4}},
       true,
       {},
       RectText(bounds),
       std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    FakeDesktop desktop;
    desktop.displays = c.displays;
    desktop.displaysListed = c.listed;
    desktop.laterDisplays = c.later;
    desktop.virtualScreen = bounds;
    FakeScreen screen(desktop);
    const DisplayLayout layout = ReadDisplays(screen);
    EXPECT_EQ(RectText(layout.outline), c.outline);
    ASSERT_EQ(layout.displays.has_value(), c.list.has_value());
    if (c.list) {
      EXPECT_EQ(RectTexts(*layout.displays), *c.list);
    }
  }
}

// The part of a copy each display shows, in the picture's own pixels.
TEST(DisplayPlaces, WhatEachDisplayShowsOfACopyInItsPixels) {
  struct Case {
    const char* what;
    Rect copied;
    std::vector<Rect> displays;
    std::vector<std::string> places;
    bool anyShows;
  };
  const std::vector<Rect> withAGap = {{0, 0, 2560, 1440}, {2560, 0, 4480, 1080}};
  const Case cases[] = {
      {"all of one display", {0, 0, 4, 3}, {{0, 0, 4, 3}}, {"0,0,4,3"}, true},
      {"a window across two displays",
       {2400, 1000, 3000, 1300},
       withAGap,
       {"0,0,160,300", "160,0,600,80"},
       true},
      {"a copy at negative coordinates",
       {-3, -2, 4, 3},
       {{0, 0, 4, 3}, {-3, -2, 0, 1}},
       {"3,2,7,5", "0,0,3,3"},
       true},
      {"a display beside the copy, touching: nothing of it", {0, 0, 4, 3}, {{4, 0, 8, 3}}, {}, false},
      {"a copy wholly in the gap", {3000, 1200, 3400, 1400}, withAGap, {}, false},
      {"a copy of no size on a display", {10, 10, 10, 40}, {{0, 0, 100, 100}}, {}, false},
      {"no displays", {0, 0, 4, 3}, {}, {}, false},
      {"displays to the ends of the range",
       {0, 0, 8, 3},
       {{0, 0, INT_MAX, 3}, {INT_MIN, 0, 0, 3}},
       {"0,0,8,3"},
       true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(RectTexts(PlacesIn(c.copied, c.displays)), c.places);
    EXPECT_EQ(AnyDisplayShows(c.copied, c.displays), c.anyShows);
  }
}

// Four displays of different sizes as Windows may place them: one left of the
// primary display reaching above it, one above it not at its left edge, and a
// shorter one on its right with a gap under it.
const std::vector<Rect> kFourDisplays = {
    {0, 0, 1920, 1080},      // primary
    {-2560, -360, 0, 1080},  // left, taller
    {320, -900, 1920, 0},    // above
    {1920, 0, 3200, 1024},   // right, shorter
};

// The display a point is on, each one's right and bottom edges being past it;
// a point on none takes the nearest, whichever way it lies.
TEST(DisplayAt, TheDisplayOfThePointOrTheNearest) {
  struct Case {
    const char* what;
    Point point;
    std::string display;
  };
  const Case cases[] = {
      {"the middle of the primary display", {960, 540}, "0,0,1920,1080"},
      {"the primary display's top-left pixel", {0, 0}, "0,0,1920,1080"},
      {"its bottom-right pixel", {1919, 1079}, "0,0,1920,1080"},
      {"its right edge, the first column of the display on the right", {1920, 500}, "1920,0,3200,1024"},
      {"its left edge, the last column of the display on the left", {-1, 0}, "-2560,-360,0,1080"},
      {"its top edge, the last row of the display above", {500, -1}, "320,-900,1920,0"},
      {"the top-left pixel of the display at negative coordinates", {-2560, -360}, "-2560,-360,0,1080"},
      {"the bottom-right pixel of the shorter display", {3199, 1023}, "1920,0,3200,1024"},
      {"its bottom edge: in the gap, the nearest is that display", {3199, 1024}, "1920,0,3200,1024"},
      {"deep in the gap under it, still nearest to it", {2500, 1079}, "1920,0,3200,1024"},
      {"in the gap near the primary display: nearer to it than to the one above",
       {1930, 1070},
       "0,0,1920,1080"},
      {"above the primary display, left of the one above: nearest the one on the left",
       {100, -300},
       "-2560,-360,0,1080"},
      {"above all of them, over the one above", {1000, -5000}, "320,-900,1920,0"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const std::optional<Rect> display = DisplayAt(c.point, kFourDisplays);
    ASSERT_TRUE(display.has_value());
    EXPECT_EQ(RectText(*display), c.display);
  }
}

// Displays of no size are no display to be on; none at all gives none; of two
// as near, the first listed, and two that show the same are the same.
TEST(DisplayAt, DisplaysOfNoSizeTiesAndMirrors) {
  struct Case {
    const char* what;
    std::vector<Rect> displays;
    Point point;
    std::optional<std::string> display;
  };
  const Case cases[] = {
      {"no displays", {}, {0, 0}, std::nullopt},
      {"only displays of no size", {{0, 0, 0, 1080}, {0, 0, 1920, 0}}, {0, 0}, std::nullopt},
      {"a display of no size where the point is", {{0, 0, 0, 0}, {10, 10, 20, 20}}, {0, 0}, "10,10,20,20"},
      {"as near to both: the first listed", {{0, 0, 10, 10}, {11, 0, 21, 10}}, {10, 5}, "0,0,10,10"},
      {"as near to both, listed the other way", {{11, 0, 21, 10}, {0, 0, 10, 10}}, {10, 5}, "11,0,21,10"},
      {"two showing the same", {{0, 0, 10, 10}, {0, 0, 10, 10}}, {5, 5}, "0,0,10,10"},
      {"far off at the ends of the range",
       {{0, 0, 10, 10}, {20, 20, 30, 30}},
       {INT_MAX, INT_MAX},
       "20,20,30,30"},
      {"and at the other ends", {{0, 0, 10, 10}, {20, 20, 30, 30}}, {INT_MIN, INT_MIN}, "0,0,10,10"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const std::optional<Rect> display = DisplayAt(c.point, c.displays);
    ASSERT_EQ(display.has_value(), c.display.has_value());
    if (display) {
      EXPECT_EQ(RectText(*display), *c.display);
    }
  }
}

}  // namespace
