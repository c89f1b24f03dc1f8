#include "app/capture_and_save.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <climits>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <string>
#include <thread>
#include <typeinfo>
#include <vector>

#if defined(_WIN32)
#include <windows.h>
// after windows.h
#include <tlhelp32.h>
#endif

#include "app/command_line.h"
#include "base/errors.h"
#include "clipboard/put_on_clipboard.h"
#include "pictures/png_writer.h"
#include "tests/app/fake_capture_system.h"
#include "tests/app/picture_map.h"
#include "tests/app/test_settings.h"
#include "tests/support/jpeg_reader.h"
#include "tests/support/picture_pixels.h"
#include "tests/support/png_reader.h"
#include "tests/support/rect_text.h"
#include "tests/support/test_files.h"
#include "tests/support/webp_reader.h"

namespace {

// What a case sets up on the desktop before its capture.
using Scene = std::function<void(FakeDesktop&)>;

// The calls of a capture that copies `copied` and saves it, after those that found it.
Calls CopyingCalls(Calls calls, const Rect& copied) {
  calls.push_back("image " + std::to_string(copied.right - copied.left) + "x" +
                  std::to_string(copied.bottom - copied.top));
  calls.push_back("copy from 90 at " + std::to_string(copied.left) + "," + std::to_string(copied.top));
  for (const char* call : {"release 90", "beep", "default cursor"}) calls.push_back(call);
  return calls;
}
const Calls kWindowFound = {"busy cursor", "foreground", "frame 7", "screen dc"};
const Calls kScreenFound = {"busy cursor", "screen dc"};

// The copied red pixel at the top left and the white of a new picture beside
// it, in the file of the format chosen; of a JPEG, whose colours of single
// pixels its loss blurs, its size.
TEST(CaptureAndSave, TheCopyIsSavedInTheChosenFormatAfterTheCallsInOrder) {
  struct Case {
    const char* what;
    bool captureScreen;
    PictureFormat format;
    const char* file;
    Calls calls;
  };
  const Case cases[] = {
      {"the window as BMP", false, PictureFormat::Bmp, "Screen000.bmp",
       CopyingCalls(kWindowFound, {100, 50, 104, 53})},
      {"the screen as JPEG", true, PictureFormat::Jpeg, "Screen000.jpg",
       CopyingCalls(kScreenFound, {0, 0, 5, 2})},
      {"the screen as PNG", true, PictureFormat::Png, "Screen000.png",
       CopyingCalls(kScreenFound, {0, 0, 5, 2})},
      {"the window as WebP", false, PictureFormat::WebP, "Screen000.webp",
       CopyingCalls(kWindowFound, {100, 50, 104, 53})},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TempDir dir;
    FakeCaptureSystem system;
    CaptureSettings settings = SettingsInto(dir, c.captureScreen, c.format == PictureFormat::Bmp);
    settings.FSavePNGFormat = c.format == PictureFormat::Png || c.format == PictureFormat::WebP;
    settings.FSaveWebPFormat = c.format == PictureFormat::WebP;
    CaptureAndSave(settings, system.Parts());
    EXPECT_EQ(system.calls(), c.calls);
    const std::string file = dir / c.file;
    const PicturePixels picture = c.format == PictureFormat::Bmp    ? ReadBmp(ReadBytes(file))
                                  : c.format == PictureFormat::Png  ? PixelsOf(DecodePngFile(file))
                                  : c.format == PictureFormat::WebP ? PixelsOf(DecodeWebPFile(file))
                                                                    : PixelsOf(DecodeJpeg(ReadBytes(file)));
    const Rect copied = c.captureScreen ? Rect{0, 0, 5, 2} : Rect{100, 50, 104, 53};
    ASSERT_EQ(picture.width, copied.right - copied.left);
    ASSERT_EQ(picture.height, copied.bottom - copied.top);
    if (c.format != PictureFormat::Jpeg) {
      EXPECT_EQ(picture.At(0, 0), 0xFF0000u);
      EXPECT_EQ(picture.At(1, 0), 0xFFFFFFu);
    }
    // One file, of the format chosen.
    for (const char* other : {"Screen000.bmp", "Screen000.jpg", "Screen000.png", "Screen000.webp"})
      if (std::string(other) != c.file) {
        EXPECT_FALSE(PathExists(dir / other)) << other;
      }
  }
}

// Displays of different sizes: the smaller one on the right leaves a gap under it.
const std::vector<Rect> kDisplaysWithAGap = {{0, 0, 2560, 1440}, {2560, 0, 4480, 1080}};

// A window capture with no window to take: nothing at all but the cursor, no
// file, no beep. The displays, none listed, leave the desktop's bounds of
// 1920 x 1080.
TEST(CaptureAndSave, NoWindowToTakeMeansNothingAtAllButTheCursor) {
  struct Case {
    const char* what;
    Scene scene;
    Calls calls;
  };
  const Calls noFrame = {"busy cursor", "foreground", "default cursor"};
  const Calls noCopy = {"busy cursor", "foreground", "frame 7", "default cursor"};
  const Case cases[] = {
      {"no foreground window", [](FakeDesktop& d) { d.foreground = {}; }, noFrame},
      {"a minimised foreground window", [](FakeDesktop& d) { d.minimized = true; }, noFrame},
      {"a cloaked foreground window (another virtual desktop)", [](FakeDesktop& d) { d.cloaked = true; },
       noFrame},
      {"frame query fails", [](FakeDesktop& d) { d.frameWorks = false; }, noCopy},
      {"a window wholly off every display",
       [](FakeDesktop& d) {
         d.frame = {3000, 0, 3100, 50};
       },
       noCopy},
      {"a window wholly off every display listed",
       [](FakeDesktop& d) {
         d.frame = {4500, 0, 4600, 50};
         d.displays = kDisplaysWithAGap;
       },
       noCopy},
      {"a window wholly in the gap below the smaller display",
       [](FakeDesktop& d) {
         d.frame = {3000, 1200, 3400, 1400};
         d.displays = kDisplaysWithAGap;
       },
       noCopy},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TempDir dir;
    FakeCaptureSystem system;
    system.desktop.virtualScreen = {0, 0, 1920, 1080};
    c.scene(system.desktop);
    CaptureAndSave(SettingsInto(dir, false, false), system.Parts());
    EXPECT_EQ(system.calls(), c.calls);
    EXPECT_FALSE(PathExists(dir / "Screen000.jpg"));
  }
}

// A capture that has found what to copy always has the screen to copy it from:
// when the screen cannot be had, or a screen says it has no size, that is an
// error the user sees, and no file is written (nor a number taken) that would
// pass for a picture. The beep follows the DC, as after every failed capture.
TEST(CaptureAndSave, AScreenThatCannotBeHadIsAnErrorNeverAnEmptyFile) {
  struct Case {
    const char* what;
    bool captureScreen, allScreens;
    Scene scene;
  };
  const auto noDC = [](FakeDesktop& d) { d.screenDC = {}; };
  const Case cases[] = {
      {"the screen: no screen DC", true, false, noDC},
      {"the screen: no width", true, false,
       [](FakeDesktop& d) {
         d.primary = {0, 0, 0, 2};
       }},
      {"the screen: no height", true, false,
       [](FakeDesktop& d) {
         d.primary = {0, 0, 5, 0};
       }},
      {"all screens: no screen DC", true, true, noDC},
      {"all screens: no display listed, the desktop of no size", true, true,
       [](FakeDesktop& d) {
         d.displays = {};
         d.virtualScreen = {0, 0, 0, 0};
       }},
      {"all screens: displays of no size, the desktop of no width", true, true,
       [](FakeDesktop& d) {
         d.displays = {{0, 0, 0, 2}};
         d.virtualScreen = {0, 0, 0, 768};
       }},
      {"all screens: not listed, the desktop of no height", true, true,
       [](FakeDesktop& d) {
         d.displaysListed = false;
         d.virtualScreen = {0, 0, 1024, 0};
       }},
      {"a window: no screen DC", false, false, noDC},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TempDir dir;
    FakeCaptureSystem system;
    system.desktop.displays = {{0, 0, 5, 2}};
    system.desktop.virtualScreen = {0, 0, 5, 2};
    system.desktop.frame = {1, 0, 4, 2};
    c.scene(system.desktop);
    CaptureSettings settings = SettingsInto(dir, c.captureScreen, true);
    settings.FCaptureAllScreens = c.allScreens;
    try {
      CaptureAndSave(settings, system.Parts());
      ADD_FAILURE() << "no error";
    } catch (const EOSError& error) {
      EXPECT_EQ(error.Message(), "画面をコピーできません");
    }
    Calls expected = c.captureScreen ? Calls{"busy cursor", "screen dc"} : kWindowFound;
    if (system.desktop.screenDC) expected.insert(expected.end(), {"release 90", "beep"});
    expected.push_back("default cursor");
    EXPECT_EQ(system.calls(), expected);
    EXPECT_FALSE(PathExists(dir / "Screen000.bmp"));  // nor its number taken
  }
}
// What part of the screen a window capture copies: its visible frame, only as
// far as the displays reach, and a maximised window only from the work area of
// its own display. All of it is the screen, as every display shows it.
TEST(CaptureAndSave, WindowCopiesItsVisibleFrameWhereADisplayShowsIt) {
  struct Case {
    const char* what;
    Rect frame;
    bool maximized;
    Rect workArea;
    Rect copied;
  };
  // A second display left of the primary one, and shorter.
  const std::vector<Rect> twoDisplays = {{0, 0, 1920, 1080}, {-1280, 0, 0, 1024}};
  const Case cases[] = {
      {"on the primary display", {100, 50, 500, 350}, false, {0, 0, 1920, 1080}, {100, 50, 500, 350}},
      {"on the left display", {-1000, 10, -600, 90}, false, {-1280, 0, 0, 1024}, {-1000, 10, -600, 90}},
      {"across both displays", {-100, 0, 100, 20}, false, {0, 0, 1920, 1080}, {-100, 0, 100, 20}},
      {"partly off every display",
       {1800, 1000, 2000, 1200},
       false,
       {0, 0, 1920, 1080},
       {1800, 1000, 1920, 1080}},
      {"maximised, its frame overhanging",
       {-8, -8, 1928, 1048},
       true,
       {0, 0, 1920, 1080},
       {0, 0, 1920, 1048}},
      {"maximised on the left display", {-1288, -8, 8, 1032}, true, {-1280, 0, 0, 1024}, {-1280, 0, 0, 1024}},
      {"maximised, its frame overhanging a taskbar that takes the bottom 40 pixels",
       {-8, -8, 1928, 1048},
       true,
       {0, 0, 1920, 1040},
       {0, 0, 1920, 1040}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TempDir dir;
    FakeCaptureSystem system;
    system.desktop.places = true;
    system.desktop.frame = c.frame;
    system.desktop.maximized = c.maximized;
    system.desktop.workArea = c.workArea;
    system.desktop.displays = twoDisplays;
    CaptureAndSave(SettingsInto(dir, false, true), system.Parts());
    EXPECT_EQ(system.calls(), CopyingCalls(kWindowFound, c.copied));
    const BmpMap picture = MapOfBmp(ReadBytes(dir / "Screen000.bmp"), c.copied.left, c.copied.top);
    ExpectRows(picture, [&picture](int32_t) { return std::string(picture.width, '#'); });
  }
}

// A window hanging into the part of the desktop's bounds that no display shows
// has black there, whatever the copy put there, as an all-screens picture has.
TEST(CaptureAndSave, AWindowOverAGapBetweenDisplaysIsBlackWhereNoDisplayIs) {
  TempDir dir;
  FakeCaptureSystem system;
  system.desktop.places = true;
  system.desktop.displays = kDisplaysWithAGap;
  system.desktop.frame = {2400, 1000, 3000, 1300};
  CaptureAndSave(SettingsInto(dir, false, true), system.Parts());
  EXPECT_EQ(system.calls(), CopyingCalls(kWindowFound, {2400, 1000, 3000, 1300}));
  const BmpMap picture = MapOfBmp(ReadBytes(dir / "Screen000.bmp"), 2400, 1000);
  ASSERT_EQ(picture.width, 600);
  ASSERT_EQ(picture.height, 300);
  // Above 1080 both displays; below it only the larger one, left of 2560.
  ExpectRows(picture, [](int32_t y) {
    return y < 80 ? std::string(600, '#') : std::string(160, '#') + std::string(440, '.');
  });
}

// All screens: one copy of the bounding rectangle of every display, from its
// top-left corner, at its size; where no display is, black, whatever the copy
// put there. The displays are a few pixels in size, so the picture can be drawn.
TEST(CaptureAndSave, AllScreensCopiesEveryDisplayAndBlackensWhatNoneCovers) {
  struct Case {
    const char* what;
    std::vector<Rect> displays;
    Rect virtualScreen;
    std::string image;
    std::string copy;
    std::vector<std::string> picture;
    bool displaysListed;
    std::vector<std::vector<Rect>> laterDisplays = {};
  };
  const Case cases[] = {
      {"two displays side by side",
       {{0, 0, 4, 3}, {4, 0, 8, 3}},
       {0, 0, 8, 3},
       "8x3",
       "0,0",
       {"########", "########", "########"},
       true},
      {"a display left of the primary one, at negative coordinates",
       {{0, 0, 4, 3}, {-3, 0, 0, 3}},
       {-3, 0, 4, 3},
       "7x3",
       "-3,0",
       {"#######", "#######", "#######"},
       true},
      {"the display on the right taller, reaching above and below the primary one",
       {{0, 0, 4, 3}, {4, -1, 7, 4}},
       {0, -1, 7, 4},
       "7x5",
       "0,-1",
       {"....###", "#######", "#######", "#######", "....###"},
       true},
      {"a smaller display left of the primary one and higher",
       {{0, 0, 4, 3}, {-3, -2, 0, 1}},
       {-3, -2, 4, 3},
       "7x5",
       "-3,-2",
       {"###....", "###....", "#######", "...####", "...####"},
       true},
      {"a narrow display above the primary one, not at its left edge",
       {{0, 0, 4, 3}, {1, -2, 3, 0}},
       {0, -2, 4, 3},
       "4x5",
       "0,-2",
       {".##.", ".##.", "####", "####", "####"},
       true},
      {"three displays, two of them showing the same (mirrored)",
       {{0, 0, 4, 3}, {0, 0, 4, 3}, {4, 1, 6, 2}},
       {0, 0, 6, 3},
       "6x3",
       "0,0",
       {"####..", "######", "####.."},
       true},
      {"one display", {{0, 0, 5, 2}}, {0, 0, 5, 2}, "5x2", "0,0", {"#####", "#####"}, true},
      {"the displays change between two readings: one reading gives the copy and the black",
       {{0, 0, 4, 3}, {4, 1, 6, 2}},
       {0, 0, 6, 3},
       "6x3",
       "0,0",
       {"####..", "######", "####.."},
       true,
       {{{6, 0, 10, 3}}, {{0, 0, 4, 3}}}},
      {"the displays cannot be listed: the copy is kept whole",
       {{0, 0, 4, 3}, {4, -1, 7, 4}},
       {0, -1, 7, 4},
       "7x5",
       "0,-1",
       {"#######", "#######", "#######", "#######", "#######"},
       false},
      {"no display listed: the copy is kept whole",
       {},
       {-3, 0, 4, 3},
       "7x3",
       "-3,0",
       {"#######", "#######", "#######"},
       true},
      {"only displays of no size listed: the copy is kept whole",
       {{0, 0, 0, 3}, {4, 4, 9, 4}},
       {-3, 0, 4, 3},
       "7x3",
       "-3,0",
       {"#######", "#######", "#######"},
       true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TempDir dir;
    FakeCaptureSystem system;
    system.desktop.places = true;
    system.desktop.displays = c.displays;
    system.desktop.displaysListed = c.displaysListed;
    system.desktop.virtualScreen = c.virtualScreen;
    system.desktop.laterDisplays = c.laterDisplays;
    CaptureSettings settings = SettingsInto(dir, true, true);
    settings.FCaptureAllScreens = true;
    CaptureAndSave(settings, system.Parts());
    EXPECT_EQ(system.calls(), (Calls{"busy cursor", "screen dc", "image " + c.image,
                                     "copy from 90 at " + c.copy, "release 90", "beep", "default cursor"}));
    const BmpMap picture =
        MapOfBmp(ReadBytes(dir / "Screen000.bmp"), c.virtualScreen.left, c.virtualScreen.top);
    EXPECT_EQ(std::to_string(picture.width) + "x" + std::to_string(picture.height), c.image);
    EXPECT_EQ(picture.rows, c.picture);
  }
}

// The same at the size of real displays: a 1280 x 1024 display left of a
// 1920 x 1080 primary one leaves a strip 1280 x 56 under it.
TEST(CaptureAndSave, AllScreensAtTheSizeOfRealDisplays) {
  TempDir dir;
  FakeCaptureSystem system;
  system.desktop.places = true;
  system.desktop.displays = {{0, 0, 1920, 1080}, {-1280, 0, 0, 1024}};
  system.desktop.virtualScreen = {-1280, 0, 1920, 1080};
  CaptureSettings settings = SettingsInto(dir, true, true);
  settings.FCaptureAllScreens = true;
  CaptureAndSave(settings, system.Parts());
  EXPECT_EQ(system.calls(), (Calls{"busy cursor", "screen dc", "image 3200x1080", "copy from 90 at -1280,0",
                                   "release 90", "beep", "default cursor"}));
  const BmpMap picture = MapOfBmp(ReadBytes(dir / "Screen000.bmp"), -1280, 0);
  ASSERT_EQ(picture.width, 3200);
  ASSERT_EQ(picture.height, 1080);
  ExpectRows(picture,
             [](int32_t y) { return std::string(1280, y < 1024 ? '#' : '.') + std::string(1920, '#'); });
}

// The rest of an all-screens capture is as for the primary screen.
TEST(CaptureAndSave, AllScreensFailLikeTheScreen) {
  const std::vector<Rect> twoDisplays = {{0, 0, 4, 3}, {-3, 0, 0, 2}};
  {
    SCOPED_TRACE("displays too far apart to count: the DC released, no beep");
    TempDir dir;
    FakeCaptureSystem system;
    system.desktop.displays = {{0, 0, INT_MAX, 3}, {INT_MIN, 0, 0, 3}};
    CaptureSettings settings = SettingsInto(dir, true, true);
    settings.FCaptureAllScreens = true;
    EXPECT_THROW(CaptureAndSave(settings, system.Parts()), EIntOverflow);
    EXPECT_EQ(system.calls(), (Calls{"busy cursor", "screen dc", "release 90", "default cursor"}));
  }
  {
    SCOPED_TRACE("the copy fails: no file");
    TempDir dir;
    FakeCaptureSystem system;
    system.desktop.copyFails = true;
    system.desktop.displays = twoDisplays;
    CaptureSettings settings = SettingsInto(dir, true, true);
    settings.FCaptureAllScreens = true;
    EXPECT_THROW(CaptureAndSave(settings, system.Parts()), EOSError);
    EXPECT_EQ(system.calls(), (Calls{"busy cursor", "screen dc", "image 7x3", "copy from 90 at -3,0",
                                     "release 90", "beep", "default cursor"}));
    EXPECT_FALSE(PathExists(dir / "Screen000.bmp"));
  }
}

// Displays at 100 % and 150 %: whatever the Windows, a silent run reads every
// size and place in the real pixels the screen DC holds, where Windows 8.1 and
// later would give a process that is not per-monitor aware the scaled display
// (1920 x 1080 in place of 2880 x 1620). Windows 7 has one scale for all.
TEST(CaptureAndSave, TheSilentRunReadsMixedScalesInRealPixels) {
  using Windows = FakeDesktop::Windows;
  const struct {
    Windows windows;
    const char* name;
    Calls awareness;  // asked for in this order
  } systems[] = {
      {Windows::Seven,
       "Windows 7",
       {"per-monitor v2 awareness", "per-monitor awareness", "system awareness"}},
      {Windows::EightOne, "Windows 8.1", {"per-monitor v2 awareness", "per-monitor awareness"}},
      {Windows::Ten1607, "Windows 10 1607", {"per-monitor v2 awareness", "per-monitor awareness"}},
      {Windows::Ten1703, "Windows 10 1703 and later", {"per-monitor v2 awareness"}},
  };
  const struct {
    const char* what;
    bool allScreens;
    Rect frame;
    bool frameFromWindowManager;
    bool maximized;
    Rect copied;
  } cases[] = {
      {"all screens", true, {}, true, false, {0, 0, 4800, 1620}},
      {"a window on the scaled display", false, {2400, 300, 4200, 900}, true, false, {2400, 300, 4200, 900}},
      {"a window on the scaled display, its frame from the window's own rectangle",
       false,
       {2400, 300, 4200, 900},
       false,
       false,
       {2400, 300, 4200, 900}},
      {"a window reaching down the scaled display, past the primary one",
       false,
       {1500, 900, 3600, 1500},
       true,
       false,
       {1500, 900, 3600, 1500}},
      {"a maximised window on the scaled display, its work area less a taskbar",
       false,
       {1908, -12, 4812, 1632},
       true,
       true,
       {1920, 0, 4800, 1560}},
  };
  for (const auto& windows : systems) {
    for (const auto& c : cases) {
      SCOPED_TRACE(std::string(windows.name) + ", " + c.what);
      TempDir dir;
      FakeCaptureSystem system;
      system.desktop.windows = windows.windows;
      system.desktop.places = true;
      system.desktop.displays = {{0, 0, 1920, 1080}, {1920, 0, 4800, 1620}};
      if (windows.windows != Windows::Seven) system.desktop.scales = {100, 150};
      system.desktop.frame = c.frame;
      system.desktop.frameFromWindowManager = c.frameFromWindowManager;
      system.desktop.maximized = c.maximized;
      system.desktop.workArea = {1920, 0, 4800, 1560};
      SetDpiAwarenessForRun({"C:\\Tools\\quarvelin.exe", "/s"}, system.desktop);
      EXPECT_EQ(system.calls(), windows.awareness);
      system.calls().clear();
      CaptureSettings settings = SettingsInto(dir, true, true);
      settings.FCaptureScreen = c.allScreens;
      settings.FCaptureAllScreens = c.allScreens;
      CaptureAndSave(settings, system.Parts());
      EXPECT_EQ(system.calls(),
                CopyingCalls(c.allScreens ? Calls{"busy cursor", "screen dc"} : kWindowFound, c.copied));
      // Black only where no display is: under the primary display, left of the scaled one.
      const BmpMap picture = MapOfBmp(ReadBytes(dir / "Screen000.bmp"), c.copied.left, c.copied.top);
      ExpectRows(picture, [&](int32_t y) {
        std::string row;
        for (int32_t x = 0; x < picture.width; ++x)
          row += c.copied.left + x < 1920 && c.copied.top + y >= 1080 ? '.' : '#';
        return row;
      });
    }
  }
}

// The configuration window stays system-aware on every Windows: drawn and
// scaled by Windows as it always was.
TEST(RunDpiAwareness, OnlyTheSilentRunAsksForPerMonitorAwareness) {
  using Windows = FakeDesktop::Windows;
  const struct {
    std::vector<std::string> arguments;
    Windows windows;
    Calls calls;
    const char* awareness;
  } cases[] = {
      {{"q.exe"}, Windows::Ten1703, {"system awareness"}, "system"},
      {{"q.exe"}, Windows::EightOne, {"system awareness"}, "system"},
      {{"q.exe"}, Windows::Seven, {"system awareness"}, "system"},
      {{"q.exe", "-s"}, Windows::Ten1703, {"system awareness"}, "system"},
      {{"q.exe", "/S"}, Windows::Ten1703, {"per-monitor v2 awareness"}, "per-monitor"},
      {{"q.exe", "/s", "foo"},
       Windows::EightOne,
       {"per-monitor v2 awareness", "per-monitor awareness"},
       "per-monitor"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.arguments.size() > 1 ? c.arguments[1] : "no argument");
    FakeCaptureSystem system;
    system.desktop.windows = c.windows;
    SetDpiAwarenessForRun(c.arguments, system.desktop);
    EXPECT_EQ(system.calls(), c.calls);
    EXPECT_EQ(system.desktop.awareness, c.awareness);
  }
}

TEST(CaptureAndSave, FailuresStillReleaseBeepAndRestoreInThatOrder) {
  const Calls afterImage = {"release 90", "beep", "default cursor"};
  {
    SCOPED_TRACE("the writer cannot create the file");
    TempDir dir;
    FakeCaptureSystem system;
    CaptureSettings settings = SettingsInto(dir, false, true);
    settings.FPath = dir / ("missing" + std::string(1, kSep));
    EXPECT_THROW(CaptureAndSave(settings, system.Parts()), EFCreateError);
    EXPECT_EQ(Calls(system.calls().end() - 3, system.calls().end()), afterImage);
  }
  {
    SCOPED_TRACE("no room for the picture");
    TempDir dir;
    FakeCaptureSystem system;
    system.desktop.noRoom = true;
    EXPECT_THROW(CaptureAndSave(SettingsInto(dir, false, true), system.Parts()), EOutOfResources);
    EXPECT_EQ(system.calls(), (Calls{"busy cursor", "foreground", "frame 7", "screen dc", "image 4x3",
                                     "release 90", "beep", "default cursor"}));
  }
  {
    SCOPED_TRACE("the copy fails: no file, no number taken");
    TempDir dir;
    FakeCaptureSystem system;
    system.desktop.copyFails = true;
    EXPECT_THROW(CaptureAndSave(SettingsInto(dir, false, true), system.Parts()), EOSError);
    EXPECT_EQ(system.calls(), (Calls{"busy cursor", "foreground", "frame 7", "screen dc", "image 4x3",
                                     "copy from 90 at 100,50", "release 90", "beep", "default cursor"}));
    EXPECT_FALSE(PathExists(dir / "Screen000.bmp"));
  }
  {
    SCOPED_TRACE("all 1000 names taken");
    TempDir dir;
    for (int n = 0; n < 1000; ++n) {
      char name[32];
      std::snprintf(name, sizeof name, "Screen%.3d.bmp", n);
      WriteBytes(dir / name, {});
    }
    FakeCaptureSystem system;
    EXPECT_THROW(CaptureAndSave(SettingsInto(dir, false, true), system.Parts()), EAllNamesTaken);
    EXPECT_EQ(Calls(system.calls().end() - 3, system.calls().end()), afterImage);
    EXPECT_FALSE(PathExists(dir / "Screen1000.bmp"));
  }
}

// A picture that the disk cannot hold whole leaves no cut-short file behind,
// and its number is free for the next capture.
TEST(CaptureAndSave, AWriteThatFailsPartWayLeavesNoFile) {
  const std::string full = FullDiskDir();
  if (full.empty()) GTEST_SKIP() << "no full mount";
  struct Case {
    bool bmp, png, webp;
    const char* name;
  };
  for (Case c : {Case{true, false, false, "Screen000.bmp"}, Case{false, false, false, "Screen000.jpg"},
                 Case{false, true, false, "Screen000.png"}, Case{false, true, true, "Screen000.webp"}}) {
    SCOPED_TRACE(c.name);
    FakeCaptureSystem system;
    system.desktop.primary = {0, 0, 400, 300};
    system.desktop.noise = true;
    CaptureSettings settings;
    settings.FCaptureScreen = true;
    settings.FSaveBMPFormat = c.bmp;
    settings.FSavePNGFormat = c.png;
    settings.FSaveWebPFormat = c.webp;
    settings.FPrefix = "Screen";
    settings.FPath = full;
    EXPECT_THROW(CaptureAndSave(settings, system.Parts()), EWriteError);
    EXPECT_FALSE(PathExists(full + c.name));
    EXPECT_EQ(Calls(system.calls().end() - 3, system.calls().end()),
              (Calls{"release 90", "beep", "default cursor"}));
  }
}

TEST(CaptureAndSave, OverflowingRectangleReleasesTheDCWithoutABeep) {
  TempDir dir;
  FakeCaptureSystem system;
  system.desktop.frame = {INT_MIN, 0, INT_MAX, 10};
  EXPECT_THROW(CaptureAndSave(SettingsInto(dir, false, true), system.Parts()), EIntOverflow);
  EXPECT_EQ(system.calls(),
            (Calls{"busy cursor", "foreground", "frame 7", "screen dc", "release 90", "default cursor"}));
}

// The threads of this process, as the system counts them.
size_t ThreadsNow() {
  size_t threads = 0;
#if defined(_WIN32)
  const HANDLE snapshot = CreateToolhelp32Snapshot(TH32CS_SNAPTHREAD, 0);
  THREADENTRY32 entry = {};
  entry.dwSize = sizeof entry;
  for (BOOL more = Thread32First(snapshot, &entry); more; more = Thread32Next(snapshot, &entry))
    threads += entry.th32OwnerProcessID == GetCurrentProcessId();
  CloseHandle(snapshot);
#else
  for (const auto& task : std::filesystem::directory_iterator("/proc/self/task"))
    threads += !task.path().empty();
#endif
  return threads;
}

// The count once the threads of an earlier write have ended (they end on their own).
size_t SettledThreads() {
  size_t before = ThreadsNow();
  for (int i = 0; i < 200; ++i) {
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
    const size_t now = ThreadsNow();
    if (now == before) break;
    before = now;
  }
  return before;
}

// The PNG writer's threads are made while the screen is copied, from before
// it, and the writer takes them; no other format makes any. A region's are
// there too, for the whole area: the user has yet to choose its size.
TEST(CaptureAndSave, ThePngWritersThreadsAreThereWhileTheScreenIsCopied) {
  const unsigned crew = PngThreadsFor(1920, 1080);
  const struct {
    PictureFormat format;
    CaptureSource kind;
    int32_t height;  // of the picture written
  } cases[] = {{PictureFormat::Jpeg, CaptureSource::Screen, 1080},
               {PictureFormat::Bmp, CaptureSource::Screen, 1080},
               {PictureFormat::Png, CaptureSource::Screen, 1080},
               {PictureFormat::WebP, CaptureSource::Screen, 1080},
               {PictureFormat::Png, CaptureSource::Region, 480}};
  for (const auto& c : cases) {
    const PictureFormat format = c.format;
    SCOPED_TRACE(std::string(FormatInfo(format).extension) +
                 (c.kind == CaptureSource::Region ? " region" : ""));
    TempDir dir;
    FakeCaptureSystem system;
    system.desktop.primary = {0, 0, 1920, 1080};
    system.desktop.displays = {system.desktop.primary};
    system.desktop.virtualScreen = system.desktop.primary;
    system.chooser.choice = Rect{100, 200, 740, 680};
    CaptureSettings settings = SettingsInto(dir, true, false);
    ChooseSource(settings, c.kind);
    ChooseFormat(settings, format);
    const size_t before = SettledThreads(), expected = format == PictureFormat::Png && crew > 1 ? crew : 0;
    size_t added = 0;
    // Made one after another as the copy goes on: all of them there within
    // its time (a second here, for a loaded machine).
    system.desktop.onCopy = [&] {
      for (int i = 0; i < 100; ++i) {
        added = ThreadsNow() - before;
        if (added == expected) break;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
      }
    };
    CaptureAndSave(settings, system.Parts());
    EXPECT_EQ(added, expected);
    EXPECT_TRUE(PathExists(dir / (std::string("Screen000") + FormatInfo(format).extension)));
    if (format == PictureFormat::Png) {
      EXPECT_EQ(DecodePngFile(dir / "Screen000.png").height, c.height);
    }
  }
}

TEST(CaptureAndSave, ZeroSizedSourceWritesAnEmptyFileAndBeeps) {
  for (PictureFormat format :
       {PictureFormat::Jpeg, PictureFormat::Bmp, PictureFormat::Png, PictureFormat::WebP}) {
    const std::string file = std::string("Screen000") + FormatInfo(format).extension;
    SCOPED_TRACE(file);
    TempDir dir;
    FakeCaptureSystem system;
    system.desktop.frame = {10, 10, 10, 40};
    CaptureSettings settings = SettingsInto(dir, false, false);
    ChooseFormat(settings, format);
    CaptureAndSave(settings, system.Parts());
    EXPECT_EQ(system.calls(), (Calls{"busy cursor", "foreground", "frame 7", "screen dc", "image 0x30",
                                     "release 90", "beep", "default cursor"}));
    ASSERT_TRUE(PathExists(dir / file));
    EXPECT_TRUE(ReadBytes(dir / file).empty());
  }
}

// The mouse pointer, when chosen: taken before the busy cursor (which is the
// program's, not the user's), drawn at its place in the picture right after the
// copy and before the black where no display is, and its shape given back last.
TEST(CaptureAndSave, ThePointerIsDrawnAtItsPlaceInThePicture) {
  struct Case {
    const char* what;
    bool captureScreen, allScreens;
    int32_t pointerLeft, pointerTop;
    Calls calls;  // between the copy and the release of the DC
    std::vector<std::string> picture;
  };
  const Case cases[] = {
      {"a window: the pointer over it",
       false,
       false,
       101,
       51,
       {"draw pointer 55 at 1,1"},
       {"####", "#pp#", "#pp#"}},
      {"a window: only the part of the pointer over it",
       false,
       false,
       103,
       52,
       {"draw pointer 55 at 3,2"},
       {"####", "####", "###p"}},
      {"a window: the pointer above and left of it",
       false,
       false,
       99,
       49,
       {"draw pointer 55 at -1,-1"},
       {"p###", "####", "####"}},
      {"the screen", true, false, 3, 0, {"draw pointer 55 at 3,0"}, {"###pp", "###pp"}},
      {"all screens: from the virtual screen's corner, black where no display is",
       true,
       true,
       -1,
       1,
       {"draw pointer 55 at 2,1"},
       {"#######", "##pp###", "...p###"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TempDir dir;
    FakeCaptureSystem system;
    system.desktop.places = true;
    system.pointer.shot = {PointerShape{55}, c.pointerLeft, c.pointerTop};
    // A window shows on a display, all screens are two small ones.
    system.desktop.displays =
        c.allScreens ? std::vector<Rect>{{0, 0, 4, 3}, {-3, 0, 0, 2}} : std::vector<Rect>{{0, 0, 1920, 1080}};
    system.desktop.virtualScreen = c.allScreens ? Rect{-3, 0, 4, 3} : Rect{0, 0, 1920, 1080};
    CaptureSettings settings = SettingsInto(dir, c.captureScreen, true);
    settings.FCaptureAllScreens = c.allScreens;
    settings.FCapturePointer = true;
    CaptureAndSave(settings, system.Parts());
    const Rect frame = system.desktop.frame;
    Calls expected = {"take pointer", "busy cursor"};
    if (c.allScreens) {
      expected.insert(expected.end(), {"screen dc", "image 7x3", "copy from 90 at -3,0", "release 90"});
    } else if (c.captureScreen) {
      expected.insert(expected.end(), {"screen dc", "image 5x2", "copy from 90 at 0,0", "release 90"});
    } else {
      expected.insert(
          expected.end(),
          {"foreground", "frame 7", "screen dc", "image 4x3",
           "copy from 90 at " + std::to_string(frame.left) + "," + std::to_string(frame.top), "release 90"});
    }
    expected.insert(expected.end(), c.calls.begin(), c.calls.end());
    expected.insert(expected.end(), {"beep", "default cursor", "release pointer 55"});
    EXPECT_EQ(system.calls(), expected);
    const int32_t left = c.allScreens ? -3 : c.captureScreen ? 0 : frame.left;
    const int32_t top = c.allScreens || c.captureScreen ? 0 : frame.top;
    EXPECT_EQ(MapOfBmp(ReadBytes(dir / "Screen000.bmp"), left, top).rows, c.picture);
  }
}

// A hidden pointer, or one the system does not draw, is not drawn either; and
// with no source there is no picture to draw it into, yet its shape goes back.
TEST(CaptureAndSave, APointerNotShownOrNoSourceDrawsNothing) {
  {
    SCOPED_TRACE("the pointer is hidden");
    TempDir dir;
    FakeCaptureSystem system;
    system.desktop.places = true;
    system.pointer.shown = false;
    CaptureSettings settings = SettingsInto(dir, true, true);
    settings.FCapturePointer = true;
    CaptureAndSave(settings, system.Parts());
    EXPECT_EQ(system.calls(), (Calls{"take pointer", "busy cursor", "screen dc", "image 5x2",
                                     "copy from 90 at 0,0", "release 90", "beep", "default cursor"}));
    EXPECT_EQ(MapOfBmp(ReadBytes(dir / "Screen000.bmp"), 0, 0).rows,
              (std::vector<std::string>{"#####", "#####"}));
  }
  {
    SCOPED_TRACE("no foreground window");
    TempDir dir;
    FakeCaptureSystem system;
    system.desktop.foreground = {};
    CaptureSettings settings = SettingsInto(dir, false, true);
    settings.FCapturePointer = true;
    CaptureAndSave(settings, system.Parts());
    EXPECT_EQ(system.calls(),
              (Calls{"take pointer", "busy cursor", "foreground", "default cursor", "release pointer 55"}));
  }
}

std::string ClipboardMessage(const std::string& file) {
  return "ファイル " + file + " に保存しましたが、クリップボードにコピーできません";
}

// The picture on the clipboard, when chosen: once its file is written, before
// the beep sounds (the DC went as soon as the copy was made); the same pixels as the file, the pointer
// included.
TEST(CaptureAndSave, TheClipboardGetsThePicturesPixelsAfterTheFileBeforeTheBeep) {
  TempDir dir;
  FakeCaptureSystem system;
  system.desktop.places = true;
  CaptureSettings settings = SettingsInto(dir, false, true);
  settings.FCopyToClipboard = true;
  settings.FCapturePointer = true;
  CaptureAndSave(settings, system.Parts());
  EXPECT_EQ(system.calls(),
            (Calls{"take pointer", "busy cursor", "foreground", "frame 7", "screen dc", "image 4x3",
                   "copy from 90 at 100,50", "release 90", "draw pointer 55 at 1,1", "clipboard", "beep",
                   "default cursor", "release pointer 55"}));
  const std::vector<uint8_t> bmp = ReadBytes(dir / "Screen000.bmp");
  ASSERT_EQ(bmp.size(), 54u + 12 * 3);
  EXPECT_EQ(system.clipboard.content, std::vector<uint8_t>(bmp.begin() + 54, bmp.end()));
  EXPECT_EQ(MapOfBmp(bmp, 100, 50).rows, (std::vector<std::string>{"####", "#pp#", "#pp#"}));
  EXPECT_EQ(system.clipboard.slept, 0u);
}

// The file's path on the clipboard, alone or with the picture: in one try (one
// opening of the clipboard), the path being the file's as written, after the
// file and before the beep. A window of no size gives its empty file's path.
TEST(CaptureAndSave, ThePathGoesOnTheClipboardAloneOrWithThePicture) {
  const struct {
    const char* what;
    bool picture, path;
    Rect frame;
  } cases[] = {
      {"the path", false, true, {100, 50, 104, 53}},
      {"the picture and the path", true, true, {100, 50, 104, 53}},
      {"the path of an empty picture", false, true, {10, 10, 10, 40}},
      {"an empty picture and its path", true, true, {10, 10, 10, 40}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    TempDir dir;
    FakeCaptureSystem system;
    system.desktop.frame = c.frame;
    CaptureSettings settings = SettingsInto(dir, false, true);
    settings.FCopyToClipboard = c.picture;
    settings.FCopyPath = c.path;
    CaptureAndSave(settings, system.Parts());
    const std::string file = dir / "Screen000.bmp";
    EXPECT_EQ(system.clipboard.tries, 1);
    EXPECT_EQ(system.clipboard.path, file);
    const std::vector<uint8_t> bmp = ReadBytes(file);
    EXPECT_EQ(system.clipboard.content, c.picture && !bmp.empty()
                                            ? std::vector<uint8_t>(bmp.begin() + 54, bmp.end())
                                            : std::vector<uint8_t>());
    const Calls calls = system.calls();
    const auto clipboard = std::find(calls.begin(), calls.end(), "clipboard");
    ASSERT_NE(clipboard, calls.end());
    EXPECT_NE(std::find(clipboard, calls.end(), "beep"), calls.end()) << "no beep after the clipboard";
  }
}

// A clipboard that stays held, or refuses the picture: the file stays and the
// error names it, the clipboard keeps what it held, and the beep sounds all the
// same. (How long a held clipboard is asked: tests/clipboard.)
TEST(CaptureAndSave, AClipboardThatStaysHeldOrRefusesNamesTheSavedFile) {
  using Answer = Clipboard::Answer;
  const struct {
    const char* what;
    Answer answer;
    int tries;
  } cases[] = {{"held all along", Answer::Held, 26}, {"refused", Answer::Refused, 1}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    TempDir dir;
    FakeCaptureSystem system;
    system.clipboard.answers = {c.answer};
    CaptureSettings settings = SettingsInto(dir, true, false);
    settings.FCopyToClipboard = true;
    const std::string file = dir / "Screen000.jpg";
    try {
      CaptureAndSave(settings, system.Parts());
      ADD_FAILURE() << "no error";
    } catch (const EClipboardError& error) {
      EXPECT_EQ(error.Message(), ClipboardMessage(file));
      EXPECT_EQ(error.Tries().tries, c.tries);
    }
    EXPECT_EQ(system.clipboard.tries, c.tries);
    EXPECT_EQ(system.calls(), (Calls{"busy cursor", "screen dc", "image 5x2", "copy from 90 at 0,0",
                                     "release 90", "clipboard", "beep", "default cursor"}));
    EXPECT_EQ(DecodeJpeg(ReadBytes(file)).width, 5);
    EXPECT_EQ(system.clipboard.content, (std::vector<uint8_t>{'o', 'l', 'd'}));
  }
}

// Nothing goes on the clipboard without a picture in a file. A window of no
// size, whose file is empty (and into which no pointer is drawn), leaves the
// clipboard empty: the beep says its picture can be pasted, and what was there
// before is not it.
TEST(CaptureAndSave, NoFileLeavesTheClipboardAloneAndAnEmptyPictureEmptiesIt) {
  {
    SCOPED_TRACE("the file cannot be created");
    TempDir dir;
    FakeCaptureSystem system;
    CaptureSettings settings = SettingsInto(dir, true, true);
    settings.FPath = dir / ("missing" + std::string(1, kSep));
    settings.FCopyToClipboard = true;
    EXPECT_THROW(CaptureAndSave(settings, system.Parts()), EFCreateError);
    EXPECT_EQ(system.clipboard.tries, 0);
    EXPECT_EQ(system.clipboard.content, (std::vector<uint8_t>{'o', 'l', 'd'}));
  }
  {
    SCOPED_TRACE("a window of no size");
    TempDir dir;
    FakeCaptureSystem system;
    system.desktop.frame = {10, 10, 10, 40};
    CaptureSettings settings = SettingsInto(dir, false, true);
    settings.FCopyToClipboard = true;
    settings.FCapturePointer = true;
    CaptureAndSave(settings, system.Parts());
    EXPECT_EQ(system.calls(),
              (Calls{"take pointer", "busy cursor", "foreground", "frame 7", "screen dc", "image 0x30",
                     "release 90", "clipboard", "beep", "default cursor", "release pointer 55"}));
    EXPECT_TRUE(ReadBytes(dir / "Screen000.bmp").empty());
    EXPECT_TRUE(system.clipboard.content.empty());
  }
}

// --- The display under the pointer, on displays a few pixels in size so that
// the picture can be drawn: the primary one; a smaller one left of it and
// higher, at negative coordinates; and a narrow one on its right with a gap
// above and below it.
const std::vector<Rect> kSmallDisplays = {{0, 0, 4, 3}, {-3, -2, 0, 1}, {4, 1, 6, 2}};

// The whole display the pointer is on, from its corner, at its size, with the
// pointer drawn at its place in it; between displays, the nearest one.
TEST(CaptureAndSave, TheScreenUnderThePointerIsItsDisplayWhole) {
  struct Case {
    const char* what;
    Point pointer;
    bool placeKnown;
    Rect copied;
    std::string drawn;  // where the pointer is drawn in the picture
    std::vector<std::string> picture;
  };
  const Case cases[] = {
      {"on the primary display", {1, 1}, true, {0, 0, 4, 3}, "1,1", {"####", "#pp#", "#pp#"}},
      {"on the display at negative coordinates",
       {-2, -1},
       true,
       {-3, -2, 0, 1},
       "1,1",
       {"###", "#pp", "#pp"}},
      {"on the narrow display", {5, 1}, true, {4, 1, 6, 2}, "1,0", {"#p"}},
      {"on the primary display's bottom-right pixel",
       {3, 2},
       true,
       {0, 0, 4, 3},
       "3,2",
       {"####", "####", "###p"}},
      {"past its right edge: the narrow display's first column", {4, 1}, true, {4, 1, 6, 2}, "0,0", {"pp"}},
      {"in the gap under the narrow display: nearer to it", {5, 2}, true, {4, 1, 6, 2}, "1,1", {"##"}},
      {"in the gap above it: nearer to it", {5, 0}, true, {4, 1, 6, 2}, "1,-1", {"#p"}},
      {"its place unknown: the primary display",
       {-2, -1},
       false,
       {0, 0, 4, 3},
       "-2,-1",
       {"####", "####", "####"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TempDir dir;
    FakeCaptureSystem system;
    system.desktop.places = true;
    system.desktop.primary = kSmallDisplays[0];
    system.desktop.displays = kSmallDisplays;
    system.pointer.position = c.pointer;
    system.pointer.placeKnown = c.placeKnown;
    system.pointer.shot = {PointerShape{55}, c.pointer.x, c.pointer.y};
    CaptureSettings settings = SettingsInto(dir, true, true);
    settings.FCaptureScreenUnderPointer = true;
    settings.FCapturePointer = true;
    CaptureAndSave(settings, system.Parts());
    EXPECT_EQ(system.calls(),
              (Calls{"take pointer", "busy cursor", "pointer position", "screen dc",
                     "image " + std::to_string(c.copied.right - c.copied.left) + "x" +
                         std::to_string(c.copied.bottom - c.copied.top),
                     "copy from 90 at " + std::to_string(c.copied.left) + "," + std::to_string(c.copied.top),
                     "release 90", "draw pointer 55 at " + c.drawn, "beep", "default cursor",
                     "release pointer 55"}));
    EXPECT_EQ(MapOfBmp(ReadBytes(dir / "Screen000.bmp"), c.copied.left, c.copied.top).rows, c.picture);
  }
}

// The display under the pointer in every format, on the clipboard too, as
// every other capture: the pixels of the display at negative coordinates.
TEST(CaptureAndSave, TheScreenUnderThePointerInEachFormatAndOnTheClipboard) {
  for (PictureFormat format : {PictureFormat::Bmp, PictureFormat::Jpeg, PictureFormat::Png}) {
    const std::string file = std::string("Screen000") + FormatInfo(format).extension;
    SCOPED_TRACE(file);
    TempDir dir;
    FakeCaptureSystem system;
    system.desktop.places = true;
    system.desktop.displays = kSmallDisplays;
    system.pointer.position = {-1, 0};
    CaptureSettings settings = SettingsInto(dir, true, format == PictureFormat::Bmp);
    settings.FSavePNGFormat = format == PictureFormat::Png;
    settings.FCaptureScreenUnderPointer = true;
    settings.FCopyToClipboard = true;
    CaptureAndSave(settings, system.Parts());
    EXPECT_EQ(system.calls(),
              (Calls{"busy cursor", "pointer position", "screen dc", "image 3x3", "copy from 90 at -3,-2",
                     "release 90", "clipboard", "beep", "default cursor"}));
    const PicturePixels picture = format == PictureFormat::Bmp ? ReadBmp(ReadBytes(dir / file))
                                  : format == PictureFormat::Png
                                      ? PixelsOf(DecodePngFile(dir / file))
                                      : PixelsOf(DecodeJpeg(ReadBytes(dir / file)));
    ASSERT_EQ(picture.width, 3);
    ASSERT_EQ(picture.height, 3);
    if (format != PictureFormat::Jpeg) {
      EXPECT_EQ(WrongPixels(picture, [](int32_t x, int32_t y) { return ScreenColour(x - 3, y - 2); }), 0);
    }
    // The clipboard holds the picture's rows, bottom-up, each padded to 12 bytes.
    ASSERT_EQ(system.clipboard.content.size(), 3u * 12);
    const uint8_t* bottomLeft = system.clipboard.content.data();
    EXPECT_EQ(uint32_t{bottomLeft[2]} << 16 | uint32_t{bottomLeft[1]} << 8 | bottomLeft[0],
              ScreenColour(-3, 0));
  }
}

// --- Names by the date and time of the capture, on a clock fixed at
// 2026-12-16 14:03:27.

// The name is the moment of the copy: a second capture in the same second
// takes _2, a capture after a delay the time the delay ended; numbered names
// in the same folder are none of their business.
TEST(CaptureAndSave, NamesByDateAndTimeAreTheMomentOfTheCopy) {
  TempDir dir;
  WriteBytes(dir / "Screen000.png", {1});
  FakeCaptureSystem system;
  CaptureSettings settings = SettingsInto(dir, true, false);
  settings.FSavePNGFormat = true;
  settings.FNameByDateTime = true;
  std::vector<std::string> written;
  for (int delay : {0, 0, 5}) {
    system.clock.now = {2026, 12, 16, 14, 3, 27};
    settings.FDelaySeconds = delay;
    CaptureAndSave(settings, system.Parts());
  }
  for (const char* name : {"Screen2026-12-16_14-03-27.png", "Screen2026-12-16_14-03-27_2.png",
                           "Screen2026-12-16_14-03-32.png"}) {
    SCOPED_TRACE(name);
    const PicturePixels picture = PixelsOf(DecodePngFile(dir / name));
    EXPECT_EQ(picture.width, 5);
    EXPECT_EQ(picture.At(0, 0), 0xFF0000u);
  }
  EXPECT_EQ(ReadBytes(dir / "Screen000.png"), std::vector<uint8_t>{1});
  EXPECT_FALSE(PathExists(dir / "Screen001.png"));
}

// A file that cannot be created is named in the error, as a numbered one is;
// the DC is released, the beep sounds and the cursor is restored all the same.
TEST(CaptureAndSave, ADateAndTimeNameThatCannotBeCreatedIsNamed) {
  TempDir dir;
  FakeCaptureSystem system;
  CaptureSettings settings = SettingsInto(dir, true, false);
  settings.FPath = dir / ("missing" + std::string(1, kSep));
  settings.FNameByDateTime = true;
  try {
    CaptureAndSave(settings, system.Parts());
    ADD_FAILURE() << "no error";
  } catch (const EFCreateError& error) {
    EXPECT_EQ(error.Message(),
              "ファイル " + settings.FPath + "Screen2026-12-16_14-03-27.jpg を作成できません");
  }
  EXPECT_EQ(system.calls(), (Calls{"busy cursor", "screen dc", "image 5x2", "copy from 90 at 0,0",
                                   "release 90", "beep", "default cursor"}));
}

// --- The delay: waited first, with nothing shown and nothing changed, not even
// the cursor; the window in front, the pointer and the displays are read when
// it ends. Whole seconds from 0 to 30: anything else is the nearest of them.
TEST(CaptureAndSave, TheDelayIsWaitedBeforeAnythingElse) {
  struct Case {
    int seconds;
    Calls wait;
  };
  const Case cases[] = {
      {0, {}}, {1, {"wait 1000 ms"}}, {30, {"wait 30000 ms"}}, {31, {"wait 30000 ms"}}, {-1, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.seconds);
    TempDir dir;
    FakeCaptureSystem system;
    CaptureSettings settings = SettingsInto(dir, false, true);
    settings.FDelaySeconds = c.seconds;
    settings.FCapturePointer = true;
    CaptureAndSave(settings, system.Parts());
    Calls expected = c.wait;
    for (const char* call : {"take pointer", "busy cursor", "foreground", "frame 7", "screen dc", "image 4x3",
                             "copy from 90 at 100,50", "release 90", "draw pointer 55 at 1,1", "beep",
                             "default cursor", "release pointer 55"})
      expected.push_back(call);
    EXPECT_EQ(system.calls(), expected);
  }
}

// What the user sets up during the delay is what is captured: another window
// brought to the front, the pointer moved onto another display.
TEST(CaptureAndSave, WhatIsInFrontAndUnderThePointerIsReadWhenTheDelayEnds) {
  struct Case {
    const char* what;
    bool underPointer;
    Calls found;
  };
  const Case cases[] = {
      {"the window in front", false, {"foreground", "frame 8"}},
      {"the display under the pointer", true, {"pointer position"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TempDir dir;
    FakeCaptureSystem system;
    system.desktop.displays = kSmallDisplays;
    system.desktop.primary = kSmallDisplays[0];
    system.desktop.frame = {0, 0, 2, 2};
    system.pointer.position = {1, 1};
    system.clock.duringWait = [&system] {
      system.desktop.foreground = WindowHandle{8};
      system.desktop.frame = {-3, -2, 0, 1};
      system.pointer.position = {-2, -1};
      system.pointer.shot = {PointerShape{56}, -2, -1};
    };
    CaptureSettings settings = SettingsInto(dir, c.underPointer, true);
    settings.FCaptureScreenUnderPointer = c.underPointer;
    settings.FCapturePointer = true;
    settings.FDelaySeconds = 2;
    CaptureAndSave(settings, system.Parts());
    Calls expected = {"wait 2000 ms", "take pointer", "busy cursor"};
    expected.insert(expected.end(), c.found.begin(), c.found.end());
    for (const char* call : {"screen dc", "image 3x3", "copy from 90 at -3,-2", "release 90",
                             "draw pointer 56 at 1,1", "beep", "default cursor", "release pointer 56"})
      expected.push_back(call);
    EXPECT_EQ(system.calls(), expected);
  }
}

// --- A quiet capture: the beep never reaches the system, and nothing else
// changes; errors still leave the capture for the error box.
TEST(CaptureAndSave, AQuietCaptureNeverBeepsAndChangesNothingElse) {
  struct Case {
    const char* what;
    Scene scene;
    std::function<void(CaptureSettings&, const TempDir&)> choose;
  };
  const Case cases[] = {
      {"the screen", [](FakeDesktop&) {},
       [](CaptureSettings& s, const TempDir&) { s.FCaptureScreen = true; }},
      {"a window of no size",
       [](FakeDesktop& d) {
         d.frame = {10, 10, 10, 40};
       },
       [](CaptureSettings&, const TempDir&) {}},
      {"no window", [](FakeDesktop& d) { d.foreground = {}; }, [](CaptureSettings&, const TempDir&) {}},
      {"after a delay, on the clipboard too", [](FakeDesktop&) {},
       [](CaptureSettings& s, const TempDir&) {
         s.FDelaySeconds = 3;
         s.FCopyToClipboard = true;
       }},
      {"a file that cannot be created", [](FakeDesktop&) {},
       [](CaptureSettings& s, const TempDir& dir) { s.FPath = dir / ("missing" + std::string(1, kSep)); }},
      {"no room for the picture", [](FakeDesktop& d) { d.noRoom = true; },
       [](CaptureSettings&, const TempDir&) {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Calls heard[2];
    std::string errors[2];
    for (bool beep : {true, false}) {
      TempDir dir;
      FakeCaptureSystem system;
      c.scene(system.desktop);
      CaptureSettings settings = SettingsInto(dir, false, true);
      c.choose(settings, dir);
      settings.FBeep = beep;
      try {
        CaptureAndSave(settings, system.Parts());
      } catch (const Exception& error) {
        errors[beep] = typeid(error).name();
      }
      heard[beep] = system.calls();
    }
    Calls loud = heard[true];
    loud.erase(std::remove(loud.begin(), loud.end(), "beep"), loud.end());
    EXPECT_EQ(heard[false], loud);
    EXPECT_EQ(errors[false], errors[true]);
  }
}

// --- The region: every display frozen at once, the user's selection cut from
// that picture. Three small displays: the primary one, a smaller one left of
// it and higher, a narrow one on its right; the pointer drawn at (1, 1).
const Rect kRegionArea = {-3, -2, 6, 3};
// The frozen picture as the overlay gets it: black between the displays.
const std::vector<std::string> kFrozen = {"###......", "###......", "#######..", "...#pp###", "...#pp#.."};

// The frozen picture's rows where `part` (of the screen) lies.
std::vector<std::string> FrozenPart(const Rect& part) {
  std::vector<std::string> rows;
  for (int32_t y = part.top; y < part.bottom; ++y)
    rows.push_back(kFrozen[y - kRegionArea.top].substr(part.left - kRegionArea.left, part.right - part.left));
  return rows;
}

void SetUpRegionDesktop(FakeCaptureSystem& system) {
  system.desktop.places = true;
  system.desktop.primary = kSmallDisplays[0];
  system.desktop.displays = kSmallDisplays;
  system.pointer.shot = {PointerShape{55}, 1, 1};
  // Topmost first: one on the left display, the window in front, one
  // minimised, one off every display, one over the gap beside the primary
  // display, and one of no size.
  const auto w = [](uintptr_t number) { return WindowHandle{number}; };
  system.desktop.topLevel = {w(8), w(7), w(9), w(10), w(11), w(12)};
  system.desktop.frame = {0, 0, 2, 2};
  system.desktop.frames = {{w(8), {-3, -2, -1, 0}},
                           {w(9), {0, 0, 4, 3}},
                           {w(10), {100, 100, 110, 110}},
                           {w(11), {3, -2, 5, 3}},
                           {w(12), {1, 1, 1, 1}}};
  system.desktop.minimizedWindows = {w(9)};
}

CaptureSettings RegionSettings(const TempDir& dir) {
  CaptureSettings settings = SettingsInto(dir, true, true);
  settings.FCaptureRegion = true;
  settings.FCapturePointer = true;
  return settings;
}

// The overlay is told the area before the copy (to make its window meanwhile),
// then gets the picture of every display copied at once (the pointer in it,
// black between the displays), the displays and the windows as a window
// capture takes them, topmost first; the DC is gone and the busy cursor with
// it. The file is exactly the pixels selected, cut from that picture (a
// selection reaching past it, cut to it): never a second copy.
TEST(CaptureRegion, TheSelectionIsCutFromTheFrozenPictureOfEveryDisplay) {
  const struct {
    const char* what;
    Rect chosen;
    Rect cut;
  } cases[] = {
      {"across the left and the primary display, over the black between", {-2, -1, 2, 2}, {-2, -1, 2, 2}},
      {"the bottom-right corner, two pixels wide", {4, 1, 6, 3}, {4, 1, 6, 3}},
      {"one pixel", {1, 1, 2, 2}, {1, 1, 2, 2}},
      {"all of it", kRegionArea, kRegionArea},
      {"reaching past the picture", {-10, -10, -1, 0}, {-3, -2, -1, 0}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    TempDir dir;
    FakeCaptureSystem system;
    SetUpRegionDesktop(system);
    system.chooser.choice = c.chosen;
    const std::optional<Rect> kept = CaptureAndSave(RegionSettings(dir), system.Parts());
    EXPECT_EQ(system.calls(), (Calls{"take pointer",      "busy cursor",
                                     "prepare -3,-2,6,3", "screen dc",
                                     "image 9x5",         "copy from 90 at -3,-2",
                                     "release 90",        "draw pointer 55 at 4,3",
                                     "default cursor",    "windows",
                                     "frame 8",           "frame 7",
                                     "frame 10",          "frame 11",
                                     "frame 12",          "choose",
                                     "busy cursor",       "beep",
                                     "default cursor",    "release pointer 55"}));
    ASSERT_EQ(system.chooser.shown.size(), 1u);
    const FakeChooser::Shown& shown = system.chooser.shown[0];
    EXPECT_EQ(MapOfPixels(shown.picture, -3, -2).rows, kFrozen);
    EXPECT_EQ(RectText(shown.area), RectText(kRegionArea));
    EXPECT_EQ(RectTexts(shown.displays), RectTexts(kSmallDisplays));
    EXPECT_EQ(RectTexts(shown.windows), (std::vector<std::string>{"-3,-2,-1,0", "0,0,2,2", "3,-2,5,3"}));

    const BmpMap file = MapOfBmp(ReadBytes(dir / "Screen000.bmp"), c.cut.left, c.cut.top);
    EXPECT_EQ(file.width, c.cut.right - c.cut.left);
    EXPECT_EQ(file.rows, FrozenPart(c.cut));
    ASSERT_TRUE(kept.has_value());
    EXPECT_EQ(RectText(*kept), RectText(c.cut));
  }
}

// The region in each format and on the clipboard, as every other capture: the
// clipboard holds the file's pixels, the cut ones.
TEST(CaptureRegion, TheCutPictureInEachFormatAndOnTheClipboard) {
  for (PictureFormat format : {PictureFormat::Bmp, PictureFormat::Jpeg, PictureFormat::Png}) {
    const std::string file = std::string("Screen000") + FormatInfo(format).extension;
    SCOPED_TRACE(file);
    TempDir dir;
    FakeCaptureSystem system;
    SetUpRegionDesktop(system);
    system.chooser.choice = Rect{-2, -1, 2, 2};
    CaptureSettings settings = RegionSettings(dir);
    settings.FSaveBMPFormat = format == PictureFormat::Bmp;
    settings.FSavePNGFormat = format == PictureFormat::Png;
    settings.FCopyToClipboard = true;
    CaptureAndSave(settings, system.Parts());
    const PicturePixels picture = format == PictureFormat::Bmp ? ReadBmp(ReadBytes(dir / file))
                                  : format == PictureFormat::Png
                                      ? PixelsOf(DecodePngFile(dir / file))
                                      : PixelsOf(DecodeJpeg(ReadBytes(dir / file)));
    ASSERT_EQ(picture.width, 4);
    ASSERT_EQ(picture.height, 3);
    if (format != PictureFormat::Jpeg) {
      EXPECT_EQ(MapOfPixels(picture, -2, -1).rows, FrozenPart({-2, -1, 2, 2}));
    }
    // The rows bottom-up, each padded to 12 bytes: the bottom row is black under
    // the left display, then the primary display.
    ASSERT_EQ(system.clipboard.content.size(), 3u * 12);
    const uint8_t* bottom = system.clipboard.content.data();
    EXPECT_EQ(uint32_t{bottom[5]} << 16 | uint32_t{bottom[4]} << 8 | bottom[3], 0u);
    EXPECT_EQ(uint32_t{bottom[8]} << 16 | uint32_t{bottom[7]} << 8 | bottom[6], ScreenColour(0, 1));
    EXPECT_EQ(system.calls()[system.calls().size() - 4], "clipboard");
  }
}

// Esc or the right button on the overlay: nothing at all. No file and no
// number taken, the clipboard as it was, no beep; the pointer's shape given
// back. Nothing is kept either.
TEST(CaptureRegion, ACancelledSelectionIsNothingAtAll) {
  for (bool byDateTime : {false, true}) {
    SCOPED_TRACE(byDateTime ? "names by date and time" : "numbered names");
    TempDir dir;
    FakeCaptureSystem system;
    SetUpRegionDesktop(system);
    CaptureSettings settings = RegionSettings(dir);
    settings.FCopyToClipboard = true;
    settings.FNameByDateTime = byDateTime;
    EXPECT_FALSE(CaptureAndSave(settings, system.Parts()).has_value());
    const Calls& calls = system.calls();
    ASSERT_GE(calls.size(), 2u);
    EXPECT_EQ(Calls(calls.end() - 2, calls.end()), (Calls{"choose", "release pointer 55"}));
    EXPECT_EQ(std::count(calls.begin(), calls.end(), "beep"), 0);
    EXPECT_EQ(system.clipboard.tries, 0);
    EXPECT_EQ(system.clipboard.content, (std::vector<uint8_t>{'o', 'l', 'd'}));
    EXPECT_FALSE(PathExists(dir / "Screen000.bmp"));
    EXPECT_FALSE(PathExists(dir / "Screen2026-12-16_14-03-27.bmp"));
  }
}

// The last region: the kept one again with no overlay, as far as the displays'
// bounds reach now and black where no display is. Where none is kept, or no
// display shows a pixel of it now (it lay on a display unplugged since), the
// overlay comes instead, and what is selected there is kept.
TEST(CaptureRegion, TheLastRegionIsTakenAgainWhereADisplayShowsIt) {
  const struct {
    const char* what;
    std::optional<Rect> kept;
    Rect copied;  // of the screen; with the overlay, what is selected there
    bool overlay;
  } cases[] = {
      {"on the primary display", Rect{1, 0, 3, 2}, {1, 0, 3, 2}, false},
      {"across two displays and the black between", Rect{-2, -1, 2, 2}, {-2, -1, 2, 2}, false},
      {"partly past the displays' bounds: cut to them", Rect{3, 1, 20, 9}, {3, 1, 6, 3}, false},
      {"wholly in the black between the displays: the overlay", Rect{4, -2, 6, 0}, {0, 0, 1, 1}, true},
      {"far off every display: the overlay", Rect{5000, 0, 5100, 50}, {0, 0, 1, 1}, true},
      {"none kept: the overlay", std::nullopt, {0, 0, 1, 1}, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    TempDir dir;
    FakeCaptureSystem system;
    SetUpRegionDesktop(system);
    system.chooser.choice = c.copied;
    CaptureSettings settings = RegionSettings(dir);
    settings.FCaptureRegion = false;
    settings.FLastRegion = c.kept;
    const std::optional<Rect> kept = CaptureAndSave(settings, system.Parts(), CaptureSource::LastRegion);
    EXPECT_EQ(system.chooser.shown.size(), c.overlay ? 1u : 0u);
    EXPECT_EQ(kept.has_value(), c.overlay);
    const std::string size =
        std::to_string(c.copied.right - c.copied.left) + "x" + std::to_string(c.copied.bottom - c.copied.top);
    if (!c.overlay) {
      EXPECT_EQ(system.calls(), (Calls{"take pointer", "busy cursor", "screen dc", "image " + size,
                                       "copy from 90 at " + std::to_string(c.copied.left) + "," +
                                           std::to_string(c.copied.top),
                                       "release 90",
                                       "draw pointer 55 at " + std::to_string(1 - c.copied.left) + "," +
                                           std::to_string(1 - c.copied.top),
                                       "beep", "default cursor", "release pointer 55"}));
    }
    EXPECT_EQ(MapOfBmp(ReadBytes(dir / "Screen000.bmp"), c.copied.left, c.copied.top).rows,
              FrozenPart(c.copied));
  }
}

// Whatever is captured, the screen DC is given back as soon as the copy is
// made: before the overlay is shown, and before the file is written and the
// clipboard is asked (which may wait half a second for it).
TEST(CaptureRegion, TheDCIsReleasedBeforeTheChoiceAndTheSaveForEveryKind) {
  for (CaptureSource kind :
       {CaptureSource::Window, CaptureSource::Screen, CaptureSource::AllScreens,
        CaptureSource::ScreenUnderPointer, CaptureSource::Region, CaptureSource::LastRegion}) {
    SCOPED_TRACE(static_cast<int>(kind));
    TempDir dir;
    FakeCaptureSystem system;
    SetUpRegionDesktop(system);
    system.chooser.choice = Rect{0, 0, 2, 2};
    CaptureSettings settings = RegionSettings(dir);
    settings.FLastRegion = Rect{0, 0, 2, 2};
    settings.FCopyToClipboard = true;
    bool released = false;
    system.desktop.onRelease = [&] {
      released = true;
      EXPECT_TRUE(system.chooser.shown.empty()) << "the overlay came first";
      EXPECT_FALSE(PathExists(dir / "Screen000.bmp")) << "the file came first";
      EXPECT_EQ(system.clipboard.tries, 0) << "the clipboard came first";
    };
    CaptureAndSave(settings, system.Parts(), kind);
    EXPECT_TRUE(released);
    EXPECT_TRUE(PathExists(dir / "Screen000.bmp"));
    EXPECT_EQ(system.clipboard.tries, 1);
    EXPECT_EQ(system.chooser.shown.size(), kind == CaptureSource::Region ? 1u : 0u);
  }
}

}  // namespace
