#include "screen_copy/capture_areas.h"

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "tests/screen_copy/fake_desktop.h"
#include "tests/screen_copy/fake_pointer.h"
#include "tests/support/rect_text.h"

namespace {

// The part of the screen a window capture copies: the frame the user sees,
// only where a display shows it, a maximised window only from its work area;
// and no window to copy where there is nothing the user could see.
TEST(ForegroundWindowArea, TheVisibleFrameWhereADisplayShowsIt) {
  struct Case {
    const char* what;
    std::function<void(FakeDesktop&)> scene;
    std::optional<std::string> place;  // none: no window to copy
  };
  // A second display left of the primary one, and shorter.
  const std::vector<Rect> twoDisplays = {{0, 0, 1920, 1080}, {-1280, 0, 0, 1024}};
  const Case cases[] = {
      {"on the primary display",
       [](FakeDesktop& d) {
         d.frame = {100, 50, 500, 350};
       },
       "100,50,500,350"},
      {"across both displays",
       [](FakeDesktop& d) {
         d.frame = {-100, 0, 100, 20};
       },
       "-100,0,100,20"},
      {"partly off every display",
       [](FakeDesktop& d) {
         d.frame = {1800, 1000, 2000, 1200};
       },
       "1800,1000,1920,1080"},
      {"partly in the gap under the shorter display: all of it that the outline holds",
       [](FakeDesktop& d) {
         d.frame = {-100, 1000, 100, 1080};
       },
       "-100,1000,100,1080"},
      {"maximised, its frame overhanging a taskbar that takes the bottom 40 pixels",
       [](FakeDesktop& d) {
         d.frame = {-8, -8, 1928, 1048};
         d.maximized = true;
         d.workArea = {0, 0, 1920, 1040};
       },
       "0,0,1920,1040"},
      {"of no size, on a display: kept, as an empty picture",
       [](FakeDesktop& d) {
         d.frame = {10, 10, 10, 40};
       },
       "10,10,10,40"},
      {"no foreground window", [](FakeDesktop& d) { d.foreground = {}; }, std::nullopt},
      {"minimised", [](FakeDesktop& d) { d.minimized = true; }, std::nullopt},
      {"cloaked", [](FakeDesktop& d) { d.cloaked = true; }, std::nullopt},
      {"its frame cannot be had", [](FakeDesktop& d) { d.frameWorks = false; }, std::nullopt},
      {"wholly off every display",
       [](FakeDesktop& d) {
         d.frame = {3000, 0, 3100, 50};
       },
       std::nullopt},
      {"wholly in the gap under the shorter display",
       [](FakeDesktop& d) {
         d.frame = {-500, 1030, -100, 1070};
       },
       std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    FakeDesktop desktop;
    desktop.displays = twoDisplays;
    c.scene(desktop);
    FakeScreen screen(desktop);
    FakeWindows windows(desktop);
    const std::optional<CaptureArea> area = ForegroundWindowArea(screen, windows);
    ASSERT_EQ(area.has_value(), c.place.has_value());
    if (!area) continue;
    EXPECT_EQ(RectText(area->place), *c.place);
    EXPECT_TRUE(area->mayBeEmpty);
    ASSERT_TRUE(area->displays.has_value());
    EXPECT_EQ(area->displays->size(), 2u);
  }
}

// A screen is never empty by choice; all screens are the displays' outline,
// with the displays to paint black what none shows.
TEST(ScreenAreas, ThePrimaryDisplayAndTheOutlineOfAll) {
  FakeDesktop desktop;
  desktop.primary = {0, 0, 1920, 1080};
  desktop.displays = {{0, 0, 1920, 1080}, {-1280, 0, 0, 1024}};
  FakeScreen screen(desktop);
  const CaptureArea primary = PrimaryScreenArea(screen);
  EXPECT_EQ(RectText(primary.place), "0,0,1920,1080");
  EXPECT_FALSE(primary.displays.has_value());
  EXPECT_FALSE(primary.mayBeEmpty);
  const CaptureArea all = AllScreensArea(screen);
  EXPECT_EQ(RectText(all.place), "-1280,0,1920,1080");
  ASSERT_TRUE(all.displays.has_value());
  EXPECT_EQ(all.displays->size(), 2u);
  EXPECT_FALSE(all.mayBeEmpty);
}

// The display under the pointer, whole, as the screen is: never empty by
// choice, nothing in it to paint black. Where the pointer's place or the
// displays cannot be had, the primary display, as the screen is taken. With
// one display there is nothing to choose, and the pointer is not read.
TEST(ScreenUnderPointerArea, TheDisplayOfThePointerElseThePrimaryOne) {
  struct Case {
    const char* what;
    std::function<void(FakeDesktop&, FakePointer&)> scene;
    std::string place;
    bool pointerRead = true;
  };
  const Case cases[] = {
      {"on the display left of the primary one",
       [](FakeDesktop&, FakePointer& p) {
         p.position = {-5, 700};
       },
       "-1280,0,0,1024"},
      {"on the primary display",
       [](FakeDesktop&, FakePointer& p) {
         p.position = {0, 1079};
       },
       "0,0,1920,1080"},
      {"in the gap under the shorter display: the nearest",
       [](FakeDesktop&, FakePointer& p) {
         p.position = {-1000, 1050};
       },
       "-1280,0,0,1024"},
      {"its place unknown",
       [](FakeDesktop&, FakePointer& p) {
         p.position = {-5, 700};
         p.placeKnown = false;
       },
       "0,0,1920,1080"},
      {"the displays not listed",
       [](FakeDesktop& d, FakePointer& p) {
         p.position = {-5, 700};
         d.displaysListed = false;
       },
       "0,0,1920,1080", false},
      {"no display listed",
       [](FakeDesktop& d, FakePointer& p) {
         p.position = {-5, 700};
         d.displays = {};
       },
       "0,0,1920,1080", false},
      {"one display, not the primary one as read",
       [](FakeDesktop& d, FakePointer& p) {
         p.position = {-5, 700};
         d.displays = {{0, 0, 1280, 1024}};
       },
       "0,0,1280,1024", false},
      {"one display and one of no size",
       [](FakeDesktop& d, FakePointer& p) {
         p.position = {-5, 700};
         d.displays = {{0, 0, 0, 0}, {0, 0, 1280, 1024}};
       },
       "0,0,1280,1024", false},
      {"two showing the same",
       [](FakeDesktop& d, FakePointer& p) {
         p.position = {-5, 700};
         d.displays = {{0, 0, 1280, 1024}, {0, 0, 1280, 1024}};
       },
       "0,0,1280,1024", false},
      {"two of the same size, side by side",
       [](FakeDesktop& d, FakePointer& p) {
         p.position = {1300, 700};
         d.displays = {{0, 0, 1280, 1024}, {1280, 0, 2560, 1024}};
       },
       "1280,0,2560,1024"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    FakeDesktop desktop;
    desktop.primary = {0, 0, 1920, 1080};
    desktop.displays = {{0, 0, 1920, 1080}, {-1280, 0, 0, 1024}};
    desktop.virtualScreen = {-1280, 0, 1920, 1080};
    FakePointer pointer(desktop.calls);
    c.scene(desktop, pointer);
    FakeScreen screen(desktop);
    const CaptureArea area = ScreenUnderPointerArea(screen, pointer);
    EXPECT_EQ(RectText(area.place), c.place);
    EXPECT_EQ(desktop.calls, c.pointerRead ? Calls{"pointer position"} : Calls{});
    EXPECT_FALSE(area.displays.has_value());
    EXPECT_FALSE(area.mayBeEmpty);
  }
}

}  // namespace
