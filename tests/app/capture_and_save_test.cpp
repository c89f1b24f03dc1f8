#include "app/capture_and_save.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstdio>
#include <string>
#include <vector>

#include "base/errors.h"
#include "base/messages.h"
#include "tests/app/test_settings.h"
#include "tests/support/jpeg_reader.h"
#include "tests/support/test_files.h"

namespace {

// Records the window-system calls in order; each can be set to fail.
class RecordingPlatform : public CapturePlatform {
 public:
  std::vector<std::string> calls;
  Handle foreground = 7;
  bool rectWorks = true;
  Rect rect = {100, 50, 104, 53};
  Handle windowDC = 70;
  Handle screenDC = 90;
  int32_t screenWidth = 5, screenHeight = 2;
  bool noRoom = false;

  void ShowBusyCursor() override { calls.push_back("busy cursor"); }
  void ShowDefaultCursor() override { calls.push_back("default cursor"); }
  Handle AcquireScreenDC() override {
    calls.push_back("screen dc");
    return screenDC;
  }
  void ScreenSize(int32_t& width, int32_t& height) override {
    width = screenWidth;
    height = screenHeight;
  }
  Handle ForegroundWindow() override {
    calls.push_back("foreground");
    return foreground;
  }
  bool WindowBounds(Handle, Rect& r) override {
    calls.push_back("rect");
    r = rect;
    return rectWorks;
  }
  Handle AcquireWindowDC(Handle window) override {
    calls.push_back("window dc " + std::to_string(window));
    return windowDC;
  }
  void ReleaseDeviceContext(Handle window, Handle dc) override {
    calls.push_back("release " + std::to_string(window) + " " + std::to_string(dc));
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
  void CopyPixels(Handle dc, Image& image) override {
    calls.push_back("copy from " + std::to_string(dc));
    uint8_t* p = image.Pixel(0, 0);
    p[0] = 0;
    p[1] = 0;
    p[2] = 255;
  }
  void Beep() override { calls.push_back("beep"); }
};

using Calls = std::vector<std::string>;
using Handle = CapturePlatform::Handle;

TEST(CaptureAndSave, ForegroundWindowToBmpInOrder) {
  TempDir dir;
  RecordingPlatform platform;
  CaptureAndSave(SettingsInto(dir, false, true), platform);
  EXPECT_EQ(platform.calls, (Calls{"busy cursor", "foreground", "rect", "window dc 7", "image 4x3",
                                   "copy from 70", "release 7 70", "beep", "default cursor"}));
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
  EXPECT_EQ(platform.calls, (Calls{"busy cursor", "screen dc", "image 5x2", "copy from 90", "release 0 90",
                                   "beep", "default cursor"}));
  DecodedPicture picture = DecodeJpeg(ReadBytes(dir / "Screen000.jpg"));
  EXPECT_EQ(picture.width, 5);
  EXPECT_EQ(picture.height, 2);
}

TEST(CaptureAndSave, NoSourceMeansNothingAtAllButTheCursor) {
  struct Case {
    const char* what;
    Handle foreground;
    bool rectWorks;
    Handle windowDC;
    Calls calls;
  };
  const Case cases[] = {
      {"no foreground window", 0, true, 70, {"busy cursor", "foreground", "default cursor"}},
      {"rectangle query fails", 7, false, 70, {"busy cursor", "foreground", "rect", "default cursor"}},
      {"no window DC", 7, true, 0, {"busy cursor", "foreground", "rect", "window dc 7", "default cursor"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TempDir dir;
    RecordingPlatform platform;
    platform.foreground = c.foreground;
    platform.rectWorks = c.rectWorks;
    platform.windowDC = c.windowDC;
    CaptureAndSave(SettingsInto(dir, false, false), platform);
    EXPECT_EQ(platform.calls, c.calls);
    EXPECT_FALSE(PathExists(dir / "Screen000.jpg"));
  }
  TempDir dir;
  RecordingPlatform platform;
  platform.screenDC = 0;
  CaptureAndSave(SettingsInto(dir, true, false), platform);
  EXPECT_EQ(platform.calls, (Calls{"busy cursor", "screen dc", "default cursor"}));
}

TEST(CaptureAndSave, FailuresStillReleaseBeepAndRestoreInThatOrder) {
  const Calls afterImage = {"release 7 70", "beep", "default cursor"};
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
    EXPECT_EQ(platform.calls, (Calls{"busy cursor", "foreground", "rect", "window dc 7", "image 4x3",
                                     "release 7 70", "beep", "default cursor"}));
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
    CaptureAndSave(SettingsInto(dir, false, true), platform);
    EXPECT_EQ(Calls(platform.calls.end() - 3, platform.calls.end()), afterImage);
    EXPECT_FALSE(PathExists(dir / "Screen1000.bmp"));
  }
}

TEST(CaptureAndSave, OverflowingRectangleReleasesTheDCWithoutABeep) {
  TempDir dir;
  RecordingPlatform platform;
  platform.rect = {INT_MIN, 0, INT_MAX, 10};
  EXPECT_THROW(CaptureAndSave(SettingsInto(dir, false, true), platform), EIntOverflow);
  EXPECT_EQ(platform.calls,
            (Calls{"busy cursor", "foreground", "rect", "window dc 7", "release 7 70", "default cursor"}));
}

TEST(CaptureAndSave, ZeroSizedSourceWritesAnEmptyFileAndBeeps) {
  TempDir dir;
  RecordingPlatform platform;
  platform.rect = {10, 10, 10, 40};
  CaptureAndSave(SettingsInto(dir, false, false), platform);
  EXPECT_EQ(platform.calls, (Calls{"busy cursor", "foreground", "rect", "window dc 7", "image 0x30",
                                   "release 7 70", "beep", "default cursor"}));
  EXPECT_TRUE(ReadBytes(dir / "Screen000.jpg").empty());
}

}  // namespace
