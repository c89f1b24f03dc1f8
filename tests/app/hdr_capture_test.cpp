// Displays with HDR on in a capture: each display's part of the picture from
// its own path (its frame mapped down, or the standard copy), every failure on
// the way to a frame falling back to the standard copy for that display, and
// everything else as without HDR.
#include <gtest/gtest.h>

#include <functional>
#include <initializer_list>
#include <string>
#include <vector>

#include "app/capture_and_save.h"
#include "clipboard/put_on_clipboard.h"
#include "tests/app/fake_capture_system.h"
#include "tests/app/picture_map.h"
#include "tests/app/test_settings.h"
#include "tests/support/jpeg_reader.h"
#include "tests/support/picture_pixels.h"
#include "tests/support/png_reader.h"
#include "tests/support/test_files.h"

namespace {

Calls Join(std::initializer_list<Calls> parts) {
  Calls joined;
  for (const Calls& part : parts) joined.insert(joined.end(), part.begin(), part.end());
  return joined;
}

using Step = FakeHdrScreen::Step;
using Scene = std::function<void(FakeCaptureSystem&)>;
using HdrDisplays = std::vector<FakeHdrScreen::Display>;

// The calls of a display's frame taken once its duplication has started,
// mapped, and everything given back.
const Calls kFrameMapped = {"frame within 300 ms", "pixels", "release pixels", "release frame",
                            "release duplication"};

Calls FrameTaken(int display) {
  return Join({{"duplicate display " + std::to_string(display)}, kFrameMapped});
}

// The DC goes as soon as the standard copy is made: the frames need none.
const Calls kAfterCopy = {"beep", "default cursor"};

enum class Kind { Screen, AllScreens, Window };

CaptureSettings SettingsFor(const TempDir& dir, Kind kind) {
  CaptureSettings settings = SettingsInto(dir, kind != Kind::Window, true);
  settings.FCaptureAllScreens = kind == Kind::AllScreens;
  return settings;
}

// One picture whatever the displays: each display's part from its own path,
// the HDR one mapped with its own white level, black where no display is.
TEST(HdrCapture, EachDisplaysPartComesFromItsOwnPath) {
  struct Case {
    const char* what;
    Kind kind;
    std::vector<Rect> displays;  // the first is the primary one
    HdrDisplays hdr;
    Rect copied;
    Calls hdrCalls;  // between the copy and the release of the DC
    std::vector<std::string> picture;
  };
  const Case cases[] = {
      {"the screen, HDR on",
       Kind::Screen,
       {{0, 0, 4, 3}},
       {{{0, 0, 4, 3}, 2500}},
       {0, 0, 4, 3},
       FrameTaken(1),
       {"hhhh", "hhhh", "hhhh"}},
      {"all screens: the HDR primary display and a standard one, shorter, on its right",
       Kind::AllScreens,
       {{0, 0, 4, 3}, {4, 0, 7, 2}},
       {{{0, 0, 4, 3}, 2500}},
       {0, 0, 7, 3},
       FrameTaken(1),
       {"hhhh###", "hhhh###", "hhhh..."}},
      {"all screens: a standard primary display, an HDR one left of it and higher",
       Kind::AllScreens,
       {{0, 0, 4, 3}, {-3, -2, 0, 1}},
       {{{-3, -2, 0, 1}, 6000}},
       {-3, -2, 4, 3},
       FrameTaken(1),
       {"hhh....", "hhh....", "hhh####", "...####", "...####"}},
      {"all screens: two HDR displays of different white levels",
       Kind::AllScreens,
       {{0, 0, 4, 3}, {4, 0, 7, 2}},
       {{{0, 0, 4, 3}, 1000}, {{4, 0, 7, 2}, 4000}},
       {0, 0, 7, 3},
       Join({{"duplicate display 1", "duplicate display 2"}, kFrameMapped, kFrameMapped}),
       {"hhhhhhh", "hhhhhhh", "hhhh..."}},
      {"a window over the HDR display and the standard one",
       Kind::Window,
       {{0, 0, 4, 3}, {4, 0, 7, 2}},
       {{{0, 0, 4, 3}, 2500}},
       {2, 0, 6, 2},
       FrameTaken(1),
       {"hh##", "hh##"}},
      {"a window on the standard display only: no duplication",
       Kind::Window,
       {{0, 0, 4, 3}, {4, 0, 7, 2}},
       {{{0, 0, 4, 3}, 2500}},
       {4, 0, 6, 2},
       {},
       {"##", "##"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TempDir dir;
    FakeCaptureSystem system;
    system.desktop.places = true;
    system.desktop.primary = c.displays.front();
    system.desktop.displays = c.displays;
    system.desktop.frame = c.copied;
    system.hdr.displays = c.hdr;
    CaptureAndSave(SettingsFor(dir, c.kind), system.Parts());
    const std::string size =
        std::to_string(c.copied.right - c.copied.left) + "x" + std::to_string(c.copied.bottom - c.copied.top);
    const Calls found = c.kind == Kind::Window ? Calls{"busy cursor", "foreground", "frame 7", "screen dc"}
                                               : Calls{"busy cursor", "screen dc"};
    EXPECT_EQ(system.calls(),
              Join({found,
                    {"image " + size,
                     "copy from 90 at " + std::to_string(c.copied.left) + "," + std::to_string(c.copied.top),
                     "release 90"},
                    c.hdrCalls,
                    kAfterCopy}));
    EXPECT_EQ(MapOfBmp(ReadBytes(dir / "Screen000.bmp"), c.copied.left, c.copied.top, c.hdr).rows, c.picture);
  }
}

// Whatever fails on the way to an HDR display's frame (each way is the HDR
// path's own test), its part of the picture is the standard copy's, and the
// capture goes on to its file and beep.
TEST(HdrCapture, EveryFailureOnTheWayToTheFrameKeepsTheStandardCopy) {
  struct Case {
    const char* what;
    Scene scene;
    Calls hdrCalls;
    std::vector<std::string> picture = {"####", "####", "####"};
  };
  const Calls duplicate = {"duplicate display 1"}, firstFrame = {"frame within 300 ms"};
  const Case cases[] = {
      {"the displays cannot be read", [](FakeCaptureSystem& s) { s.hdr.listFails = true; }, {}},
      {"no duplication (no DXGI 1.5, refused, the secure desktop, another graphics processor)",
       [](FakeCaptureSystem& s) { s.hdr.fails = Step::Duplicate; }, duplicate},
      {"no frame within the wait", [](FakeCaptureSystem& s) { s.hdr.frames = {}; },
       Join({duplicate, firstFrame, {"release duplication"}})},
      {"no room for the frame's pixels", [](FakeCaptureSystem& s) { s.hdr.fails = Step::NoRoomForPixels; },
       Join({duplicate, firstFrame, {"release frame", "release duplication"}})},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TempDir dir;
    FakeCaptureSystem system;
    system.desktop.places = true;
    system.desktop.primary = {0, 0, 4, 3};
    system.desktop.displays = {{0, 0, 4, 3}};
    system.hdr.displays = {{{0, 0, 4, 3}, 2500}};
    c.scene(system);
    CaptureAndSave(SettingsFor(dir, Kind::Screen), system.Parts());
    EXPECT_EQ(system.calls(),
              Join({{"busy cursor", "screen dc", "image 4x3", "copy from 90 at 0,0", "release 90"},
                    c.hdrCalls,
                    kAfterCopy}));
    EXPECT_EQ(MapOfBmp(ReadBytes(dir / "Screen000.bmp"), 0, 0, system.hdr.displays).rows, c.picture);
  }
}

// A failure for one HDR display is that display's alone: the next one is
// still taken from its own frame.
TEST(HdrCapture, AFailureForOneDisplayLeavesTheOthersTheirFrames) {
  for (Step step : {Step::Duplicate, Step::Pixels, Step::NoRoomForPixels}) {
    SCOPED_TRACE(static_cast<int>(step));
    TempDir dir;
    FakeCaptureSystem system;
    system.desktop.places = true;
    system.desktop.primary = {0, 0, 4, 3};
    system.desktop.displays = {{0, 0, 4, 3}, {4, 0, 7, 2}};
    system.hdr.displays = {{{0, 0, 4, 3}, 2500}, {{4, 0, 7, 2}, 2500}};
    system.hdr.fails = step;
    system.hdr.failing = 1;
    CaptureAndSave(SettingsFor(dir, Kind::AllScreens), system.Parts());
    EXPECT_EQ(Calls(system.calls().end() - 7, system.calls().end()), Join({kFrameMapped, kAfterCopy}));
    EXPECT_EQ(MapOfBmp(ReadBytes(dir / "Screen000.bmp"), 0, 0, system.hdr.displays).rows,
              (std::vector<std::string>{"####hhh", "####hhh", "####..."}));
  }
}

// The rest of a capture is as without HDR, in every format: the pointer drawn
// over the HDR display's part, black where no display is, the clipboard
// holding the file's pixels. Two displays: the HDR primary one and a shorter
// standard one on its right.
TEST(HdrCapture, ThePointerTheBlackTheClipboardAndEveryFormatAsWithoutHdr) {
  const HdrDisplays hdr = {{{0, 0, 4, 3}, 2500}};
  // The pointer is not drawn over the black: blackened after it.
  const std::vector<std::string> picture = {"hhhh###", "hhhpp##", "hhhp..."};
  for (PictureFormat format : {PictureFormat::Bmp, PictureFormat::Png, PictureFormat::Jpeg}) {
    const std::string file = std::string("Screen000") + FormatInfo(format).extension;
    SCOPED_TRACE(file);
    TempDir dir;
    FakeCaptureSystem system;
    system.desktop.places = true;
    system.desktop.primary = {0, 0, 4, 3};
    system.desktop.displays = {{0, 0, 4, 3}, {4, 0, 7, 2}};
    system.hdr.displays = hdr;
    system.pointer.shot = {PointerShape{55}, 3, 1};
    CaptureSettings settings = SettingsFor(dir, Kind::AllScreens);
    settings.FSaveBMPFormat = format == PictureFormat::Bmp;
    settings.FSavePNGFormat = format == PictureFormat::Png;
    settings.FCapturePointer = true;
    settings.FCopyToClipboard = true;
    CaptureAndSave(settings, system.Parts());
    EXPECT_EQ(
        system.calls(),
        Join({{"take pointer", "busy cursor", "screen dc", "image 7x3", "copy from 90 at 0,0", "release 90"},
              FrameTaken(1),
              {"draw pointer 55 at 3,1", "clipboard", "beep", "default cursor", "release pointer 55"}}));
    // The clipboard holds the picture's rows bottom-up, each padded to 24 bytes.
    ASSERT_EQ(system.clipboard.content.size(), 3u * 24);
    if (format == PictureFormat::Bmp) {
      const std::vector<uint8_t> bmp = ReadBytes(dir / file);
      EXPECT_EQ(MapOfBmp(bmp, 0, 0, hdr).rows, picture);
      EXPECT_EQ(system.clipboard.content, std::vector<uint8_t>(bmp.begin() + 54, bmp.end()));
    } else if (format == PictureFormat::Png) {
      const PicturePixels png = PixelsOf(DecodePngFile(dir / file));
      ASSERT_EQ(png.width, 7);
      EXPECT_EQ(png.At(0, 0), HdrColour(0, 0, 2500));
      EXPECT_EQ(png.At(6, 2), 0u);
      EXPECT_EQ(png.At(3, 1), FakePointer::kBlue);
    } else {
      const DecodedPicture jpeg = DecodeJpeg(ReadBytes(dir / file));
      EXPECT_EQ(jpeg.width, 7);
      EXPECT_EQ(jpeg.height, 3);
    }
  }
}

}  // namespace
