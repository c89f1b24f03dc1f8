#include "app/capture_and_save.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "app/run_dpi_awareness.h"
#include "base/errors.h"
#include "base/messages.h"
#include "tests/app/test_settings.h"
#include "tests/support/jpeg_reader.h"
#include "tests/support/png_reader.h"
#include "tests/support/test_files.h"

namespace {

// Records the window-system calls in order (the plain queries go unrecorded);
// each can be set to fail. It sets the process's DPI awareness too, and reads
// the displays as a Windows of its choice would read them with that awareness.
class RecordingPlatform : public CapturePlatform, public DpiAwarenessCalls {
 public:
  std::vector<std::string> calls;
  Handle foreground = 7;
  bool minimized = false;
  bool cloaked = false;
  bool maximized = false;
  bool frameWorks = true;
  Rect frame = {100, 50, 104, 53};
  Rect workArea = {0, 0, 1000, 800};
  Rect virtualScreen = {INT_MIN, INT_MIN, INT_MAX, INT_MAX};
  Handle screenDC = 90;
  int32_t screenWidth = 5, screenHeight = 2;
  bool noRoom = false;
  bool copyFails = false;
  bool noise = false;   // the copy fills the picture with noise, which JPEG cannot make small
  bool places = false;  // the copy fills the picture with each pixel's place on the screen (ScreenColour)
  bool displaysListed = true;
  std::vector<Rect> displays;
  // Displays that change between two readings (a display plugged in, a remote
  // session reconnecting): after each reading of the displays or of the
  // desktop's bounds, the next layout here is the one there is.
  std::vector<std::vector<Rect>> laterDisplays;

  // Mixed scaling. Windows 8.1 and later give a process that is not per-monitor
  // aware every size and place on a display of another scale than the primary
  // one scaled, from that display's top-left corner; the screen DC and the
  // window manager's frame stay in real pixels. Windows 7 (and 8) have one scale.
  enum class Windows { Seven, EightOne, Ten1607, Ten1703 };
  Windows windows = Windows::Ten1703;
  std::vector<int> scales;  // each display's scale, in percent of the primary one's; empty: all alike
  bool frameFromWindowManager = true;  // else the window's own rectangle, which is scaled
  std::string awareness = "unaware";

  void ShowBusyCursor() override { calls.push_back("busy cursor"); }
  void ShowDefaultCursor() override { calls.push_back("default cursor"); }
  Handle AcquireScreenDC() override {
    calls.push_back("screen dc");
    return screenDC;
  }
  void ReleaseScreenDC(Handle dc) override { calls.push_back("release " + std::to_string(dc)); }
  void ScreenSize(int32_t& width, int32_t& height) override {
    const Rect primary = Seen({0, 0, screenWidth, screenHeight});
    width = primary.right - primary.left;
    height = primary.bottom - primary.top;
  }
  Rect VirtualScreen() override {
    const Rect bounds = scales.empty() ? virtualScreen : BoundsOf(SeenDisplays());
    NextReading();
    return bounds;
  }
  bool Displays(std::vector<Rect>& list) override {
    list = SeenDisplays();
    NextReading();
    return displaysListed;
  }
  Handle ForegroundWindow() override {
    calls.push_back("foreground");
    return foreground;
  }
  bool IsMinimized(Handle) override { return minimized; }
  bool IsCloaked(Handle) override { return cloaked; }
  bool IsMaximized(Handle) override { return maximized; }
  bool VisibleFrame(Handle window, Rect& r) override {
    calls.push_back("frame " + std::to_string(window));
    r = frameFromWindowManager ? frame : Seen(frame);
    return frameWorks;
  }
  bool WorkAreaOf(Handle, Rect& r) override {
    r = Seen(workArea);
    return true;
  }
  // A picture in memory with no surface of its own.
  class MemoryImage : public Image {
   public:
    using Image::Image;
    Handle Surface() const override { return 0; }
  };
  std::unique_ptr<Image> CreateImage(int32_t width, int32_t height) override {
    calls.push_back("image " + std::to_string(width) + "x" + std::to_string(height));
    if (noRoom) throw EOutOfResources(messages::kOutOfResources);
    return std::make_unique<MemoryImage>(width, height);
  }
  // Paints the top-left pixel red, so the file shows the copy took place.
  void CopyPixels(Handle dc, int32_t left, int32_t top, Image& image) override {
    calls.push_back("copy from " + std::to_string(dc) + " at " + std::to_string(left) + "," +
                    std::to_string(top));
    if (copyFails) throw EOSError("the copy failed");
    uint8_t* p = image.Pixel(0, 0);
    p[0] = 0;
    p[1] = 0;
    p[2] = 255;
    uint32_t seed = 1;
    for (int32_t y = 0; noise && y < image.Height(); ++y)
      for (int32_t x = 0; x < image.Width() * 3; ++x) {
        seed = seed * 1664525 + 1013904223;
        image.Pixel(0, y)[x] = static_cast<uint8_t>(seed >> 24);
      }
    for (int32_t y = 0; places && y < image.Height(); ++y)
      for (int32_t x = 0; x < image.Width(); ++x) {
        const uint32_t colour = ScreenColour(left + x, top + y);
        uint8_t* q = image.Pixel(x, y);
        q[0] = static_cast<uint8_t>(colour);
        q[1] = static_cast<uint8_t>(colour >> 8);
        q[2] = static_cast<uint8_t>(colour >> 16);
      }
  }
  // What the screen shows at (x, y), as 0x00RRGGBB: never black, and different
  // for every place of a small screen.
  static uint32_t ScreenColour(int32_t x, int32_t y) {
    const uint32_t column = static_cast<uint32_t>(x + 100) & 255, row = static_cast<uint32_t>(y + 100) & 255;
    return 0x400000u | column << 8 | row;
  }
  void Beep() override { calls.push_back("beep"); }

  // The pointer: shown with shape 55, its corner at (pointer.left, pointer.top) of the screen.
  bool pointerShown = true;
  Pointer pointer = {55, 101, 51};
  bool TakePointer(Pointer& taken) override {
    calls.push_back("take pointer");
    if (pointerShown) taken = pointer;
    return pointerShown;
  }
  void ReleasePointer(Handle shape) override { calls.push_back("release pointer " + std::to_string(shape)); }
  // Paints the 2 x 2 pixels from (left, top) on a pointer blue, as far as they are in the picture.
  void DrawPointer(Handle shape, int32_t left, int32_t top, Image& image) override {
    calls.push_back("draw pointer " + std::to_string(shape) + " at " + std::to_string(left) + "," +
                    std::to_string(top));
    for (int32_t y = top; y < top + 2; ++y)
      for (int32_t x = left; x < left + 2; ++x)
        if (x >= 0 && y >= 0 && x < image.Width() && y < image.Height()) {
          uint8_t* p = image.Pixel(x, y);
          p[0] = kPointerBlue & 255;
          p[1] = (kPointerBlue >> 8) & 255;
          p[2] = kPointerBlue >> 16;
        }
  }
  static constexpr uint32_t kPointerBlue = 0x1020F0;  // 0x00RRGGBB

  // The clipboard answers in turn, the last one again and again; each attempt
  // takes attemptMs on the clock, each wait what it asks for.
  std::vector<ClipboardResult> clipboardAnswers = {ClipboardResult::Done};
  size_t clipboardAttempts = 0;
  uint32_t clock = 1000, attemptMs = 0, slept = 0;
  std::vector<uint8_t> clipboard;  // the storage of the picture put there
  ClipboardResult PutOnClipboard(const Bitmap24& picture) override {
    if (clipboardAttempts++ == 0) calls.push_back("clipboard");
    clock += attemptMs;
    const ClipboardResult answer = clipboardAnswers[std::min(clipboardAttempts, clipboardAnswers.size()) - 1];
    if (answer == ClipboardResult::Done)
      clipboard.assign(picture.Storage(), picture.Storage() + picture.StorageSize());
    return answer;
  }
  uint32_t Milliseconds() override { return clock; }
  void Sleep(uint32_t milliseconds) override {
    clock += milliseconds;
    slept += milliseconds;
  }

  // Each call succeeds where that Windows has it, and only while the process's
  // awareness is not set yet.
  bool SetProcessPerMonitorV2() override {
    return SetAwareness("per-monitor v2 awareness", windows >= Windows::Ten1703, "per-monitor");
  }
  bool SetProcessPerMonitor() override {
    return SetAwareness("per-monitor awareness", windows >= Windows::EightOne, "per-monitor");
  }
  bool SetProcessSystemAware() override { return SetAwareness("system awareness", true, "system"); }

 private:
  bool SetAwareness(const std::string& call, bool exists, const std::string& result) {
    calls.push_back(call);
    if (!exists || awareness != "unaware") return false;
    awareness = result;
    return true;
  }
  // A rectangle of real pixels as this process reads it: scaled on a display
  // of another scale unless the process is per-monitor aware.
  Rect Seen(const Rect& r) const {
    if (windows == Windows::Seven || awareness == "per-monitor") return r;
    for (size_t i = 0; i < displays.size() && i < scales.size(); ++i) {
      const Rect& d = displays[i];
      if (r.left < d.left || r.left >= d.right || r.top < d.top || r.top >= d.bottom) continue;
      auto x = [&](int32_t v) { return d.left + (v - d.left) * 100 / scales[i]; };
      auto y = [&](int32_t v) { return d.top + (v - d.top) * 100 / scales[i]; };
      return {x(r.left), y(r.top), x(r.right), y(r.bottom)};
    }
    return r;
  }
  static Rect BoundsOf(const std::vector<Rect>& rects) {
    Rect bounds = rects.front();
    for (const Rect& r : rects)
      bounds = {std::min(bounds.left, r.left), std::min(bounds.top, r.top), std::max(bounds.right, r.right),
                std::max(bounds.bottom, r.bottom)};
    return bounds;
  }
  std::vector<Rect> SeenDisplays() const {
    std::vector<Rect> seen;
    for (const Rect& d : displays) seen.push_back(Seen(d));
    return seen;
  }
  void NextReading() {
    if (laterDisplays.empty()) return;
    displays = laterDisplays.front();
    laterDisplays.erase(laterDisplays.begin());
    virtualScreen = BoundsOf(displays);
  }
};

using Calls = std::vector<std::string>;
using Handle = CapturePlatform::Handle;

TEST(CaptureAndSave, ForegroundWindowToBmpInOrder) {
  TempDir dir;
  RecordingPlatform platform;
  CaptureAndSave(SettingsInto(dir, false, true), platform);
  EXPECT_EQ(platform.calls, (Calls{"busy cursor", "foreground", "frame 7", "screen dc", "image 4x3",
                                   "copy from 90 at 100,50", "release 90", "beep", "default cursor"}));
  std::vector<uint8_t> bmp = ReadBytes(dir / "Screen000.bmp");
  ASSERT_EQ(bmp.size(), 54u + 12 * 3);
  // Top-left pixel: the last stored row, first pixel.
  EXPECT_EQ(std::vector<uint8_t>(bmp.begin() + 54 + 24, bmp.begin() + 54 + 27),
            (std::vector<uint8_t>{0, 0, 255}));
}

TEST(CaptureAndSave, ScreenToJpegReleasesTheScreenDC) {
  TempDir dir;
  RecordingPlatform platform;
  CaptureAndSave(SettingsInto(dir, true, false), platform);
  EXPECT_EQ(platform.calls, (Calls{"busy cursor", "screen dc", "image 5x2", "copy from 90 at 0,0",
                                   "release 90", "beep", "default cursor"}));
  DecodedPicture picture = DecodeJpeg(ReadBytes(dir / "Screen000.jpg"));
  EXPECT_EQ(picture.width, 5);
  EXPECT_EQ(picture.height, 2);
}

TEST(CaptureAndSave, ScreenToPngDecodesToTheCopiedPicture) {
  TempDir dir;
  RecordingPlatform platform;
  CaptureSettings settings = SettingsInto(dir, true, false);
  settings.FSavePNGFormat = true;
  CaptureAndSave(settings, platform);
  EXPECT_EQ(platform.calls, (Calls{"busy cursor", "screen dc", "image 5x2", "copy from 90 at 0,0",
                                   "release 90", "beep", "default cursor"}));
  const DecodedPng picture = DecodePngFile(dir / "Screen000.png");
  ASSERT_EQ(picture.width, 5);
  ASSERT_EQ(picture.height, 2);
  // The copied red pixel at the top left, the white of a new picture beside it.
  EXPECT_EQ(std::vector<uint8_t>(picture.rgb.begin(), picture.rgb.begin() + 6),
            (std::vector<uint8_t>{255, 0, 0, 255, 255, 255}));
  EXPECT_FALSE(PathExists(dir / "Screen000.jpg"));
}

// A BMP file read back: its size, and each pixel as '#' where it is the screen
// copied from (left, top) on, '.' where it is black, 'p' where the pointer was
// drawn and '?' where it is anything else.
struct BmpMap {
  int32_t width = 0, height = 0;
  std::vector<std::string> rows;
};

BmpMap MapOfBmp(const std::vector<uint8_t>& bmp, int32_t left, int32_t top) {
  auto le32 = [&bmp](size_t at) {
    return static_cast<int32_t>(bmp.at(at) | bmp.at(at + 1) << 8 | bmp.at(at + 2) << 16 |
                                bmp.at(at + 3) << 24);
  };
  BmpMap map;
  map.width = le32(18);
  map.height = le32(22);
  const size_t stride = (static_cast<size_t>(map.width) * 3 + 3) / 4 * 4;
  for (int32_t y = 0; y < map.height; ++y) {
    std::string row;
    for (int32_t x = 0; x < map.width; ++x) {
      const size_t at = 54 + static_cast<size_t>(map.height - 1 - y) * stride + static_cast<size_t>(x) * 3;
      const uint32_t colour = static_cast<uint32_t>(bmp.at(at + 2)) << 16 | bmp.at(at + 1) << 8 | bmp.at(at);
      row += colour == RecordingPlatform::ScreenColour(left + x, top + y) ? '#'
             : colour == 0                                                ? '.'
             : colour == RecordingPlatform::kPointerBlue                  ? 'p'
                                                                          : '?';
    }
    map.rows.push_back(row);
  }
  return map;
}

// The first row of a picture that differs from the one expected, if any.
void ExpectRows(const BmpMap& picture, const std::function<std::string(int32_t)>& expectedRow) {
  for (int32_t y = 0; y < picture.height; ++y) {
    const std::string expected = expectedRow(y);
    if (picture.rows[y] != expected) {
      ADD_FAILURE() << "row " << y << " differs at "
                    << std::mismatch(expected.begin(), expected.end(), picture.rows[y].begin()).first -
                           expected.begin()
                    << ": " << picture.rows[y].substr(0, 80);
      return;
    }
  }
}

using Rect = CapturePlatform::Rect;
// Displays of different sizes: the smaller one on the right leaves a gap under it.
const std::vector<Rect> kDisplaysWithAGap = {{0, 0, 2560, 1440}, {2560, 0, 4480, 1080}};

TEST(CaptureAndSave, NoSourceMeansNothingAtAllButTheCursor) {
  struct Case {
    const char* what;
    Handle foreground;
    bool minimized;
    bool cloaked;
    bool frameWorks;
    Rect frame;
    Handle screenDC;
    Calls calls;
    std::vector<Rect> displays = {};  // none listed: the desktop's bounds, 1920 x 1080
  };
  const Rect frame = {100, 50, 104, 53}, offDisplays = {3000, 0, 3100, 50};
  const Calls noFrame = {"busy cursor", "foreground", "default cursor"};
  const Calls noCopy = {"busy cursor", "foreground", "frame 7", "default cursor"};
  const Case cases[] = {
      {"no foreground window", 0, false, false, true, frame, 90, noFrame},
      {"a minimised foreground window", 7, true, false, true, frame, 90, noFrame},
      {"a cloaked foreground window (another virtual desktop)", 7, false, true, true, frame, 90, noFrame},
      {"frame query fails", 7, false, false, false, frame, 90, noCopy},
      {"a window wholly off every display", 7, false, false, true, offDisplays, 90, noCopy},
      {"a window wholly off every display listed",
       7,
       false,
       false,
       true,
       {4500, 0, 4600, 50},
       90,
       noCopy,
       kDisplaysWithAGap},
      {"a window wholly in the gap below the smaller display",
       7,
       false,
       false,
       true,
       {3000, 1200, 3400, 1400},
       90,
       noCopy,
       kDisplaysWithAGap},
      {"no screen DC",
       7,
       false,
       false,
       true,
       frame,
       0,
       {"busy cursor", "foreground", "frame 7", "screen dc", "default cursor"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TempDir dir;
    RecordingPlatform platform;
    platform.foreground = c.foreground;
    platform.minimized = c.minimized;
    platform.cloaked = c.cloaked;
    platform.frameWorks = c.frameWorks;
    platform.frame = c.frame;
    platform.virtualScreen = {0, 0, 1920, 1080};
    platform.displays = c.displays;
    platform.screenDC = c.screenDC;
    CaptureAndSave(SettingsInto(dir, false, false), platform);
    EXPECT_EQ(platform.calls, c.calls);
    EXPECT_FALSE(PathExists(dir / "Screen000.jpg"));
  }
}

// A capture of the screen or of all screens always has a picture to take:
// when the screen cannot be had, or says it has no size, that is an error the
// user sees, and no file is written (nor a number taken) that would pass for a
// picture. The beep follows the DC, as after every failed capture.
TEST(CaptureAndSave, AScreenThatCannotBeHadIsAnErrorNeverAnEmptyFile) {
  struct Case {
    const char* what;
    bool allScreens;
    Handle screenDC;
    int32_t screenWidth, screenHeight;
    std::vector<Rect> displays;
    bool displaysListed;
    Rect virtualScreen;
  };
  const std::vector<Rect> one = {{0, 0, 5, 2}};
  const Case cases[] = {
      {"the screen: no screen DC", false, 0, 5, 2, one, true, {0, 0, 5, 2}},
      {"the screen: no width", false, 90, 0, 2, one, true, {0, 0, 5, 2}},
      {"the screen: no height", false, 90, 5, 0, one, true, {0, 0, 5, 2}},
      {"all screens: no screen DC", true, 0, 5, 2, one, true, {0, 0, 5, 2}},
      {"all screens: no display listed, the desktop of no size", true, 90, 5, 2, {}, true, {0, 0, 0, 0}},
      {"all screens: displays of no size, the desktop of no width",
       true,
       90,
       5,
       2,
       {{0, 0, 0, 2}},
       true,
       {0, 0, 0, 768}},
      {"all screens: not listed, the desktop of no height", true, 90, 5, 2, one, false, {0, 0, 1024, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TempDir dir;
    RecordingPlatform platform;
    platform.screenDC = c.screenDC;
    platform.screenWidth = c.screenWidth;
    platform.screenHeight = c.screenHeight;
    platform.displays = c.displays;
    platform.displaysListed = c.displaysListed;
    platform.virtualScreen = c.virtualScreen;
    CaptureSettings settings = SettingsInto(dir, true, true);
    settings.FCaptureAllScreens = c.allScreens;
    try {
      CaptureAndSave(settings, platform);
      ADD_FAILURE() << "no error";
    } catch (const EOSError& error) {
      EXPECT_EQ(error.Message(), "画面をコピーできません");
    }
    const Calls expected = c.screenDC
                               ? Calls{"busy cursor", "screen dc", "release 90", "beep", "default cursor"}
                               : Calls{"busy cursor", "screen dc", "default cursor"};
    EXPECT_EQ(platform.calls, expected);
    EXPECT_FALSE(PathExists(dir / "Screen000.bmp"));  // nor its number taken
  }
}

// The calls of a capture that copies `copied` and saves it, after those that found it.
Calls CopyingCalls(Calls calls, const Rect& copied) {
  calls.push_back("image " + std::to_string(copied.right - copied.left) + "x" +
                  std::to_string(copied.bottom - copied.top));
  calls.push_back("copy from 90 at " + std::to_string(copied.left) + "," + std::to_string(copied.top));
  for (const char* call : {"release 90", "beep", "default cursor"}) calls.push_back(call);
  return calls;
}
const Calls kWindowFound = {"busy cursor", "foreground", "frame 7", "screen dc"};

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
    RecordingPlatform platform;
    platform.places = true;
    platform.frame = c.frame;
    platform.maximized = c.maximized;
    platform.workArea = c.workArea;
    platform.displays = twoDisplays;
    CaptureAndSave(SettingsInto(dir, false, true), platform);
    EXPECT_EQ(platform.calls, CopyingCalls(kWindowFound, c.copied));
    const BmpMap picture = MapOfBmp(ReadBytes(dir / "Screen000.bmp"), c.copied.left, c.copied.top);
    ExpectRows(picture, [&picture](int32_t) { return std::string(picture.width, '#'); });
  }
}

// A window hanging into the part of the desktop's bounds that no display shows
// has black there, whatever the copy put there, as an all-screens picture has.
TEST(CaptureAndSave, AWindowOverAGapBetweenDisplaysIsBlackWhereNoDisplayIs) {
  TempDir dir;
  RecordingPlatform platform;
  platform.places = true;
  platform.displays = kDisplaysWithAGap;
  platform.frame = {2400, 1000, 3000, 1300};
  CaptureAndSave(SettingsInto(dir, false, true), platform);
  EXPECT_EQ(platform.calls, CopyingCalls(kWindowFound, {2400, 1000, 3000, 1300}));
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
    RecordingPlatform platform;
    platform.places = true;
    platform.displays = c.displays;
    platform.displaysListed = c.displaysListed;
    platform.virtualScreen = c.virtualScreen;
    platform.laterDisplays = c.laterDisplays;
    CaptureSettings settings = SettingsInto(dir, true, true);
    settings.FCaptureAllScreens = true;
    CaptureAndSave(settings, platform);
    EXPECT_EQ(platform.calls, (Calls{"busy cursor", "screen dc", "image " + c.image,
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
  RecordingPlatform platform;
  platform.places = true;
  platform.displays = {{0, 0, 1920, 1080}, {-1280, 0, 0, 1024}};
  platform.virtualScreen = {-1280, 0, 1920, 1080};
  CaptureSettings settings = SettingsInto(dir, true, true);
  settings.FCaptureAllScreens = true;
  CaptureAndSave(settings, platform);
  EXPECT_EQ(platform.calls, (Calls{"busy cursor", "screen dc", "image 3200x1080", "copy from 90 at -1280,0",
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
    RecordingPlatform platform;
    platform.displays = {{0, 0, INT_MAX, 3}, {INT_MIN, 0, 0, 3}};
    CaptureSettings settings = SettingsInto(dir, true, true);
    settings.FCaptureAllScreens = true;
    EXPECT_THROW(CaptureAndSave(settings, platform), EIntOverflow);
    EXPECT_EQ(platform.calls, (Calls{"busy cursor", "screen dc", "release 90", "default cursor"}));
  }
  {
    SCOPED_TRACE("the copy fails: no file");
    TempDir dir;
    RecordingPlatform platform;
    platform.copyFails = true;
    platform.displays = twoDisplays;
    CaptureSettings settings = SettingsInto(dir, true, true);
    settings.FCaptureAllScreens = true;
    EXPECT_THROW(CaptureAndSave(settings, platform), EOSError);
    EXPECT_EQ(platform.calls, (Calls{"busy cursor", "screen dc", "image 7x3", "copy from 90 at -3,0",
                                     "release 90", "beep", "default cursor"}));
    EXPECT_FALSE(PathExists(dir / "Screen000.bmp"));
  }
}

// Displays at 100 % and 150 %: whatever the Windows, a silent run reads every
// size and place in the real pixels the screen DC holds, where Windows 8.1 and
// later would give a process that is not per-monitor aware the scaled display
// (1920 x 1080 in place of 2880 x 1620). Windows 7 has one scale for all.
TEST(CaptureAndSave, TheSilentRunReadsMixedScalesInRealPixels) {
  using Windows = RecordingPlatform::Windows;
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
  for (const auto& system : systems) {
    for (const auto& c : cases) {
      SCOPED_TRACE(std::string(system.name) + ", " + c.what);
      TempDir dir;
      RecordingPlatform platform;
      platform.windows = system.windows;
      platform.places = true;
      platform.displays = {{0, 0, 1920, 1080}, {1920, 0, 4800, 1620}};
      if (system.windows != Windows::Seven) platform.scales = {100, 150};
      platform.frame = c.frame;
      platform.frameFromWindowManager = c.frameFromWindowManager;
      platform.maximized = c.maximized;
      platform.workArea = {1920, 0, 4800, 1560};
      SetDpiAwarenessForRun({"C:\\Tools\\quarvelin.exe", "/s"}, platform);
      EXPECT_EQ(platform.calls, system.awareness);
      platform.calls.clear();
      CaptureSettings settings = SettingsInto(dir, true, true);
      settings.FCaptureScreen = c.allScreens;
      settings.FCaptureAllScreens = c.allScreens;
      CaptureAndSave(settings, platform);
      EXPECT_EQ(platform.calls,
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
  using Windows = RecordingPlatform::Windows;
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
    RecordingPlatform platform;
    platform.windows = c.windows;
    SetDpiAwarenessForRun(c.arguments, platform);
    EXPECT_EQ(platform.calls, c.calls);
    EXPECT_EQ(platform.awareness, c.awareness);
  }
}

TEST(CaptureAndSave, FailuresStillReleaseBeepAndRestoreInThatOrder) {
  const Calls afterImage = {"release 90", "beep", "default cursor"};
  {
    SCOPED_TRACE("the writer cannot create the file");
    TempDir dir;
    RecordingPlatform platform;
    CaptureSettings settings = SettingsInto(dir, false, true);
    settings.FPath = dir / ("missing" + std::string(1, kSep));
    EXPECT_THROW(CaptureAndSave(settings, platform), EFCreateError);
    EXPECT_EQ(Calls(platform.calls.end() - 3, platform.calls.end()), afterImage);
  }
  {
    SCOPED_TRACE("no room for the picture");
    TempDir dir;
    RecordingPlatform platform;
    platform.noRoom = true;
    EXPECT_THROW(CaptureAndSave(SettingsInto(dir, false, true), platform), EOutOfResources);
    EXPECT_EQ(platform.calls, (Calls{"busy cursor", "foreground", "frame 7", "screen dc", "image 4x3",
                                     "release 90", "beep", "default cursor"}));
  }
  {
    SCOPED_TRACE("the copy fails: no file, no number taken");
    TempDir dir;
    RecordingPlatform platform;
    platform.copyFails = true;
    EXPECT_THROW(CaptureAndSave(SettingsInto(dir, false, true), platform), EOSError);
    EXPECT_EQ(platform.calls, (Calls{"busy cursor", "foreground", "frame 7", "screen dc", "image 4x3",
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
    RecordingPlatform platform;
    EXPECT_THROW(CaptureAndSave(SettingsInto(dir, false, true), platform), EAllNamesTaken);
    EXPECT_EQ(Calls(platform.calls.end() - 3, platform.calls.end()), afterImage);
    EXPECT_FALSE(PathExists(dir / "Screen1000.bmp"));
  }
}

// A picture that the disk cannot hold whole leaves no cut-short file behind,
// and its number is free for the next capture.
TEST(CaptureAndSave, AWriteThatFailsPartWayLeavesNoFile) {
  const std::string full = FullDiskDir();
  if (full.empty()) GTEST_SKIP() << "no full mount";
  struct Case {
    bool bmp, png;
    const char* name;
  };
  for (Case c : {Case{true, false, "Screen000.bmp"}, Case{false, false, "Screen000.jpg"},
                 Case{false, true, "Screen000.png"}}) {
    SCOPED_TRACE(c.name);
    RecordingPlatform platform;
    platform.screenWidth = 400;
    platform.screenHeight = 300;
    platform.noise = true;
    CaptureSettings settings;
    settings.FCaptureScreen = true;
    settings.FSaveBMPFormat = c.bmp;
    settings.FSavePNGFormat = c.png;
    settings.FPrefix = "Screen";
    settings.FPath = full;
    EXPECT_THROW(CaptureAndSave(settings, platform), EWriteError);
    EXPECT_FALSE(PathExists(full + c.name));
    EXPECT_EQ(Calls(platform.calls.end() - 3, platform.calls.end()),
              (Calls{"release 90", "beep", "default cursor"}));
  }
}

TEST(CaptureAndSave, OverflowingRectangleReleasesTheDCWithoutABeep) {
  TempDir dir;
  RecordingPlatform platform;
  platform.frame = {INT_MIN, 0, INT_MAX, 10};
  EXPECT_THROW(CaptureAndSave(SettingsInto(dir, false, true), platform), EIntOverflow);
  EXPECT_EQ(platform.calls,
            (Calls{"busy cursor", "foreground", "frame 7", "screen dc", "release 90", "default cursor"}));
}

TEST(CaptureAndSave, ZeroSizedSourceWritesAnEmptyFileAndBeeps) {
  TempDir dir;
  RecordingPlatform platform;
  platform.frame = {10, 10, 10, 40};
  CaptureAndSave(SettingsInto(dir, false, false), platform);
  EXPECT_EQ(platform.calls, (Calls{"busy cursor", "foreground", "frame 7", "screen dc", "image 0x30",
                                   "release 90", "beep", "default cursor"}));
  EXPECT_TRUE(ReadBytes(dir / "Screen000.jpg").empty());
}

// The mouse pointer, when chosen: taken before the busy cursor (which is the
// program's, not the user's), drawn at its place in the picture right after the
// copy and before the black where no display is, and its shape given back last.
TEST(CaptureAndSave, ThePointerIsDrawnAtItsPlaceInThePicture) {
  using Rect = CapturePlatform::Rect;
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
    RecordingPlatform platform;
    platform.places = true;
    platform.pointer = {55, c.pointerLeft, c.pointerTop};
    // A window shows on a display, all screens are two small ones.
    platform.displays =
        c.allScreens ? std::vector<Rect>{{0, 0, 4, 3}, {-3, 0, 0, 2}} : std::vector<Rect>{{0, 0, 1920, 1080}};
    platform.virtualScreen = c.allScreens ? Rect{-3, 0, 4, 3} : Rect{0, 0, 1920, 1080};
    CaptureSettings settings = SettingsInto(dir, c.captureScreen, true);
    settings.FCaptureAllScreens = c.allScreens;
    settings.FCapturePointer = true;
    CaptureAndSave(settings, platform);
    const Rect frame = platform.frame;
    Calls expected = {"take pointer", "busy cursor"};
    if (c.allScreens) {
      expected.insert(expected.end(), {"screen dc", "image 7x3", "copy from 90 at -3,0"});
    } else if (c.captureScreen) {
      expected.insert(expected.end(), {"screen dc", "image 5x2", "copy from 90 at 0,0"});
    } else {
      expected.insert(expected.end(),
                      {"foreground", "frame 7", "screen dc", "image 4x3",
                       "copy from 90 at " + std::to_string(frame.left) + "," + std::to_string(frame.top)});
    }
    expected.insert(expected.end(), c.calls.begin(), c.calls.end());
    expected.insert(expected.end(), {"release 90", "beep", "default cursor", "release pointer 55"});
    EXPECT_EQ(platform.calls, expected);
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
    RecordingPlatform platform;
    platform.places = true;
    platform.pointerShown = false;
    CaptureSettings settings = SettingsInto(dir, true, true);
    settings.FCapturePointer = true;
    CaptureAndSave(settings, platform);
    EXPECT_EQ(platform.calls, (Calls{"take pointer", "busy cursor", "screen dc", "image 5x2",
                                     "copy from 90 at 0,0", "release 90", "beep", "default cursor"}));
    EXPECT_EQ(MapOfBmp(ReadBytes(dir / "Screen000.bmp"), 0, 0).rows,
              (std::vector<std::string>{"#####", "#####"}));
  }
  {
    SCOPED_TRACE("no foreground window");
    TempDir dir;
    RecordingPlatform platform;
    platform.foreground = 0;
    CaptureSettings settings = SettingsInto(dir, false, true);
    settings.FCapturePointer = true;
    CaptureAndSave(settings, platform);
    EXPECT_EQ(platform.calls,
              (Calls{"take pointer", "busy cursor", "foreground", "default cursor", "release pointer 55"}));
  }
}

std::string ClipboardMessage(const std::string& file) {
  return "ファイル " + file + " に保存しましたが、クリップボードにコピーできません";
}

// The picture on the clipboard, when chosen: once its file is written, before
// the DC goes and the beep sounds; the same pixels as the file, the pointer
// included.
TEST(CaptureAndSave, TheClipboardGetsThePicturesPixelsAfterTheFileBeforeTheBeep) {
  TempDir dir;
  RecordingPlatform platform;
  platform.places = true;
  CaptureSettings settings = SettingsInto(dir, false, true);
  settings.FCopyToClipboard = true;
  settings.FCapturePointer = true;
  CaptureAndSave(settings, platform);
  EXPECT_EQ(platform.calls,
            (Calls{"take pointer", "busy cursor", "foreground", "frame 7", "screen dc", "image 4x3",
                   "copy from 90 at 100,50", "draw pointer 55 at 1,1", "clipboard", "release 90", "beep",
                   "default cursor", "release pointer 55"}));
  const std::vector<uint8_t> bmp = ReadBytes(dir / "Screen000.bmp");
  ASSERT_EQ(bmp.size(), 54u + 12 * 3);
  EXPECT_EQ(platform.clipboard, std::vector<uint8_t>(bmp.begin() + 54, bmp.end()));
  EXPECT_EQ(MapOfBmp(bmp, 100, 50).rows, (std::vector<std::string>{"####", "#pp#", "#pp#"}));
  EXPECT_EQ(platform.slept, 0u);
}

// A clipboard that another program holds is asked again, every 20 ms, for half
// a second and no longer; if it stays held, or the system refuses the picture,
// the file stays and the error names it. The beep sounds all the same.
TEST(CaptureAndSave, AHeldClipboardIsAskedAgainForHalfASecondThenTheFileIsNamed) {
  using Result = CapturePlatform::ClipboardResult;
  const Result held = Result::Held, done = Result::Done, failed = Result::Failed;
  struct Case {
    const char* what;
    std::vector<Result> answers;
    uint32_t attemptMs;
    bool put;
    size_t attempts;
    uint32_t slept;
  };
  const Case cases[] = {
      {"held three times, then free", {held, held, held, done}, 0, true, 4, 60},
      {"held all along", {held}, 0, false, 26, 500},
      {"held all along, each try taking 200 ms", {held}, 200, false, 3, 40},
      {"held once, then refused", {held, failed}, 0, false, 2, 20},
      {"refused at once", {failed}, 0, false, 1, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TempDir dir;
    RecordingPlatform platform;
    platform.clipboardAnswers = c.answers;
    platform.attemptMs = c.attemptMs;
    CaptureSettings settings = SettingsInto(dir, true, false);
    settings.FCopyToClipboard = true;
    const std::string file = dir / "Screen000.jpg";
    if (c.put) {
      CaptureAndSave(settings, platform);
    } else {
      try {
        CaptureAndSave(settings, platform);
        ADD_FAILURE() << "no error";
      } catch (const EClipboardError& error) {
        EXPECT_EQ(error.Message(), ClipboardMessage(file));
      }
    }
    EXPECT_EQ(platform.clipboardAttempts, c.attempts);
    EXPECT_EQ(platform.slept, c.slept);
    EXPECT_EQ(platform.calls, (Calls{"busy cursor", "screen dc", "image 5x2", "copy from 90 at 0,0",
                                     "clipboard", "release 90", "beep", "default cursor"}));
    EXPECT_EQ(DecodeJpeg(ReadBytes(file)).width, 5);
    EXPECT_EQ(platform.clipboard.empty(), !c.put);
  }
}

// Nothing goes on the clipboard without a picture in a file: not when the file
// cannot be written, and not for a picture of no size (its file is empty), into
// which no pointer is drawn either.
TEST(CaptureAndSave, NoFileOrAnEmptyPictureLeavesTheClipboardAlone) {
  {
    SCOPED_TRACE("the file cannot be created");
    TempDir dir;
    RecordingPlatform platform;
    CaptureSettings settings = SettingsInto(dir, true, true);
    settings.FPath = dir / ("missing" + std::string(1, kSep));
    settings.FCopyToClipboard = true;
    EXPECT_THROW(CaptureAndSave(settings, platform), EFCreateError);
    EXPECT_EQ(platform.clipboardAttempts, 0u);
  }
  {
    SCOPED_TRACE("a window of no size: no pixels to draw the pointer into either");
    TempDir dir;
    RecordingPlatform platform;
    platform.frame = {10, 10, 10, 40};
    CaptureSettings settings = SettingsInto(dir, false, true);
    settings.FCopyToClipboard = true;
    settings.FCapturePointer = true;
    CaptureAndSave(settings, platform);
    EXPECT_EQ(platform.calls,
              (Calls{"take pointer", "busy cursor", "foreground", "frame 7", "screen dc", "image 0x30",
                     "release 90", "beep", "default cursor", "release pointer 55"}));
    EXPECT_TRUE(ReadBytes(dir / "Screen000.bmp").empty());
  }
}

}  // namespace
