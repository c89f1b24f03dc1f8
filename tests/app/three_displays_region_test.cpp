// The region, selected with real input on the built program's overlay in the
// world of three displays, and the picture written read back pixel for pixel
// against what the displays and a window of the test's showed at the key press.
#include <gtest/gtest.h>
#include <windows.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "base/rect.h"
#include "region/overlay_picture.h"
#include "region/region_overlay_win32.h"
#include "tests/app/installation.h"
#include "tests/app/pattern_window.h"
#include "tests/app/program_driver.h"
#include "tests/app/three_displays.h"
#include "tests/support/clipboard_text.h"
#include "tests/support/picture_pixels.h"
#include "tests/support/rect_text.h"
#include "tests/support/screen_pixels.h"
#include "tests/support/test_patterns.h"
#include "tests/support/time_scale.h"

namespace {

uint32_t DimmedColour(uint32_t c) {
  return static_cast<uint32_t>(Dimmed(c >> 16 & 255)) << 16 |
         static_cast<uint32_t>(Dimmed(c >> 8 & 255)) << 8 | Dimmed(c & 255);
}

// Time for the overlay, in another process, to take each event.
void Settle() {
  PumpMessages(ScaledMs(60));
}

void MoveTo(POINT at) {
  EXPECT_TRUE(PointerTo(at)) << "the pointer did not go to " << at.x << "," << at.y;
  Settle();
}

// Press at one place, through a place between, release at the other.
void Drag(POINT from, POINT to) {
  MoveTo(from);
  Press(MouseButton::Left);
  Settle();
  MoveTo({(from.x + to.x) / 2, (from.y + to.y) / 2});
  MoveTo(to);
  Release(MouseButton::Left);
  Settle();
}

void Click(POINT at, MouseButton button) {
  MoveTo(at);
  Press(button);
  Settle();
  Release(button);
  Settle();
}

void Key(WORD key, WORD held = 0) {
  TypeKey(key, held);
  Settle();
}

// The rectangle from one pixel to the other, both inside.
Rect Spanning(POINT a, POINT b) {
  return {std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x) + 1, std::max(a.y, b.y) + 1};
}

class RegionOnThreeDisplays : public ThreeDisplays {
 protected:
  // A window of the test's in front, from the black above the left display
  // across into the primary.
  void ShowWindowInFront() {
    window_ = std::make_unique<PatternWindow>(kWindow, WS_POPUP, &WindowPattern);
    window_->ShowAndSettle();
    ASSERT_EQ(GetForegroundWindow(), window_->Handle());
  }

  // What the screen shows at (x, y): the window in front where it is on a
  // display, else the display's pattern, black where no display is.
  uint32_t Shown(int x, int y) const {
    const uint32_t screen = ScreenAt(x, y);
    if (window_ && screen != 0 && x >= kWindow.left && x < kWindow.right && y >= kWindow.top &&
        y < kWindow.bottom)
      return WindowPattern(x - kWindow.left, y - kWindow.top);
    return screen;
  }

  // Starts the program with the pointer at `start` and, once its overlay shows
  // the frozen screen dimmed, sends the input; false when no overlay showed
  // (the run is then left to end on its own).
  bool SelectInOverlay(const Installation& installation, const std::string& arguments, POINT start,
                       const std::function<void()>& input, DWORD* exitCode) {
    EXPECT_TRUE(PointerTo(start));
    ProgramRun run(installation, arguments);
    const HWND overlay = run.WaitForWindow(kRegionOverlayClass);
    // A corner of the left display away from every case's pointer and magnifier.
    const Rect left = DisplayRect(kLeft);
    const Rect corner = {left.left + 8, left.top + 8, left.left + 24, left.top + 24};
    const auto showsFrozenDimmed = [&] {
      const std::vector<uint32_t> pixels = ScreenPixels(corner);
      for (int y = corner.top; y < corner.bottom; ++y)
        for (int x = corner.left; x < corner.right; ++x)
          if (pixels[(y - corner.top) * (corner.right - corner.left) + (x - corner.left)] !=
              DimmedColour(Shown(x, y)))
            return false;
      return true;
    };
    const DWORD begun = GetTickCount();
    bool shown = overlay != nullptr;
    while (shown && !showsFrozenDimmed()) {
      if (GetTickCount() - begun > ScaledMs(20000)) shown = false;
      PumpMessages(20);
    }
    if (shown) input();
    EXPECT_TRUE(run.WaitForExit()) << "still running";
    *exitCode = run.ExitCode();
    return shown;
  }

  // The one picture a run wrote, checked against the screen at `taken`.
  void ExpectPictureOf(const Installation& installation, Format format, const std::string& name,
                       const Rect& taken) {
    const std::vector<std::string> pictures = installation.Pictures();
    ASSERT_FALSE(pictures.empty()) << "no picture written";
    ASSERT_EQ(pictures.back(), name + Extension(format));
    const PicturePixels picture = PicturePixelsOf(installation.Output() + pictures.back(), format);
    ASSERT_EQ(RectText({taken.left, taken.top, taken.left + picture.width, taken.top + picture.height}),
              RectText(taken));
    EXPECT_EQ(
        WrongPixels(picture, [&](int32_t x, int32_t y) { return Shown(x + taken.left, y + taken.top); }), 0);
  }

  static uint32_t WindowPattern(int x, int y) { return FinePattern(x, y) ^ 0xFFFFFF; }
  const RECT kWindow = {-300, 100, 400, 500};

 private:
  std::unique_ptr<PatternWindow> window_;
};

// Drags in any direction, on one display and across two (the black between
// them kept black), a click on a window, Enter with no selection and the
// keyboard alone: each the rectangle a user would expect, cut from what the
// displays showed, whether the settings choose the region or "/region" does.
TEST_F(RegionOnThreeDisplays, TheRegionSelectedIsThePictureWritten) {
  ShowWindowInFront();
  const Rect primary = DisplayRect(kPrimary), right = DisplayRect(kRight), left = DisplayRect(kLeft);
  const POINT onRight = {right.left + 130, right.top + 210}, onRightFar = {right.left + 611, right.top + 477};
  const POINT onLeft = {left.right - 90, left.bottom - 70}, onLeftFar = {left.left + 310, left.top + 260};
  const POINT acrossFrom = {left.left + 424, left.bottom - 100},
              acrossTo = {primary.left + 500, primary.top + 40};
  const POINT keys = {right.left + 700, right.top + 600};
  struct Case {
    const char* what;
    Format format;
    bool chosenInSettings;  // else "/s /region" over settings that take the primary screen
    POINT start;
    std::function<void()> input;
    Rect taken;
  };
  const Case cases[] = {
      {"a drag down and right on the right display", Format::Bmp, false, onRight,
       [&] { Drag(onRight, onRightFar); }, Spanning(onRight, onRightFar)},
      {"a drag up and left on the left display", Format::Png, true, onLeft, [&] { Drag(onLeft, onLeftFar); },
       Spanning(onLeft, onLeftFar)},
      {"a drag from the left display into the primary, over the black above the left one", Format::Png, true,
       acrossFrom, [&] { Drag(acrossFrom, acrossTo); }, Spanning(acrossFrom, acrossTo)},
      {"a click on the window in front: as much of it as is on the displays' outline",
       Format::Bmp,
       true,
       acrossTo,
       [&] {
         Click({kWindow.left + 350, kWindow.top + 250}, MouseButton::Left);
       },
       {kWindow.left, kWindow.top, kWindow.right, kWindow.bottom}},
      {"Enter with no selection: the display under the pointer", Format::Png, false, onRight,
       [&] { Key(VK_RETURN); }, right},
      {"the keyboard alone: arrows, Shift+arrows, Space, Enter",
       Format::Bmp,
       true,
       keys,
       [&] {
         Key(VK_RIGHT);
         Key(VK_RIGHT);
         Key(VK_DOWN, VK_SHIFT);
         Key(VK_SPACE);
         Key(VK_RIGHT, VK_SHIFT);
         Key(VK_RIGHT, VK_SHIFT);
         Key(VK_DOWN);
         Key(VK_LEFT);
         Key(VK_RETURN);
       },
       {keys.x + 2, keys.y + 10, keys.x + 22, keys.y + 12}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Installation installation(c.format);
    if (c.chosenInSettings) installation.AppendSettings("CaptureRegion=1\r\n");
    DWORD exitCode = 1;
    ASSERT_TRUE(
        SelectInOverlay(installation, c.chosenInSettings ? "/s" : "/s /region", c.start, c.input, &exitCode))
        << "the overlay never showed the frozen screen dimmed";
    EXPECT_EQ(exitCode, 0u);
    ExpectPictureOf(installation, c.format, "Screen000", c.taken);
  }
}

// Esc and the right button, before and during a drag: nothing written, the
// clipboard as it was though Clipboard is chosen, and the run ends well.
TEST_F(RegionOnThreeDisplays, CancelledTakesNothingAndLeavesTheClipboard) {
  const Rect primary = DisplayRect(kPrimary);
  const POINT a = {primary.left + 300, primary.top + 300}, b = {primary.left + 900, primary.top + 700};
  struct Case {
    const char* what;
    std::function<void()> input;
  };
  const Case cases[] = {
      {"Esc", [&] { Key(VK_ESCAPE); }},
      {"Esc while dragging",
       [&] {
         MoveTo(a);
         Press(MouseButton::Left);
         Settle();
         MoveTo(b);
         Key(VK_ESCAPE);
         Release(MouseButton::Left);
         Settle();
       }},
      {"the right button", [&] { Click(b, MouseButton::Right); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Installation installation(Format::Png);
    installation.AppendSettings("CaptureRegion=1\r\nCopyToClipboard=1\r\n");
    ASSERT_TRUE(PutTextOnClipboard("before the key"));
    DWORD exitCode = 1;
    ASSERT_TRUE(SelectInOverlay(installation, "/s", a, c.input, &exitCode))
        << "the overlay never showed the frozen screen dimmed";
    EXPECT_EQ(exitCode, 0u);
    EXPECT_TRUE(installation.Pictures().empty());
    EXPECT_EQ(TextOnClipboard(), "before the key");
  }
}

// "/s /lastregion" after a region: the same rectangle again, at once, with no
// overlay (no window at all) shown.
TEST_F(RegionOnThreeDisplays, TheLastRegionIsTakenAgainWithNoOverlay) {
  const Rect left = DisplayRect(kLeft), primary = DisplayRect(kPrimary);
  const POINT from = {left.right - 200, left.top + 300}, to = {primary.left + 250, primary.top + 720};
  Installation installation(Format::Bmp);
  installation.AppendSettings("CaptureRegion=1\r\n");
  DWORD exitCode = 1;
  ASSERT_TRUE(SelectInOverlay(
      installation, "/s", from, [&] { Drag(from, to); }, &exitCode));
  ExpectPictureOf(installation, Format::Bmp, "Screen000", Spanning(from, to));

  // The pointer elsewhere, on another display: it has no part in the last region.
  ASSERT_TRUE(PointerTo({DisplayRect(kRight).left + 100, DisplayRect(kRight).top + 100}));
  ProgramRun again(installation, "/s /lastregion");
  ASSERT_TRUE(again.WaitForExit()) << "still running";
  EXPECT_EQ(again.ExitCode(), 0u);
  EXPECT_TRUE(again.Seen().empty()) << "visible:" << Describe(again.Seen());
  ExpectPictureOf(installation, Format::Bmp, "Screen001", Spanning(from, to));
}

// A region kept by hand far off every display shows the overlay instead, and
// what is selected there is taken.
TEST_F(RegionOnThreeDisplays, AKeptRegionOnNoDisplayNowShowsTheOverlay) {
  const Rect right = DisplayRect(kRight);
  const POINT from = {right.left + 40, right.top + 30}, to = {right.left + 90, right.top + 95};
  Installation installation(Format::Png);
  installation.AppendSettings("LastRegion=20000,20000,20300,20200\r\n");
  DWORD exitCode = 1;
  ASSERT_TRUE(SelectInOverlay(
      installation, "/s /lastregion", from, [&] { Drag(from, to); }, &exitCode))
      << "no overlay showed";
  EXPECT_EQ(exitCode, 0u);
  ExpectPictureOf(installation, Format::Png, "Screen000", Spanning(from, to));
}

}  // namespace
