#include <gtest/gtest.h>
#include <windows.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "app/capture_and_save.h"
#include "app/capture_clock_win32.h"
#include "app/capture_system_win32.h"
#include "base/errors.h"
#include "base/text.h"
#include "clipboard/clipboard_win32.h"
#include "clipboard/put_on_clipboard.h"
#include "hdr/hdr_displays_win32.h"
#include "pictures/bmp_writer.h"
#include "screen_copy/dib_bitmap.h"
#include "tests/app/fake_capture_system.h"
#include "tests/app/pattern_window.h"
#include "tests/app/test_settings.h"
#include "tests/hdr/primary_as_hdr_screen_win32.h"
#include "tests/pictures/named_files.h"
#include "tests/support/clipboard_text.h"
#include "tests/support/hidden_window_win32.h"
#include "tests/support/jpeg_reader.h"
#include "tests/support/picture_pixels.h"
#include "tests/support/png_reader.h"
#include "tests/support/rect_text.h"
#include "tests/support/test_files.h"
#include "tests/support/test_patterns.h"
#include "tests/support/time_scale.h"
#include "tests/support/webp_reader.h"

namespace {

PicturePixels ReadBmpFile(const std::string& path) {
  return ReadBmp(ReadBytes(path));
}

class CaptureOnScreen : public ::testing::Test {
 protected:
  void Capture(const CaptureSettings& settings) { CaptureAndSave(settings, system.Parts()); }

  Win32CaptureSystem system;
  TempDir dir;
};

TEST_F(CaptureOnScreen, ForegroundWindowAtItsOuterSizeWithThePatternAtTheClientPosition) {
  PatternWindow window({200, 150, 520, 390}, WS_OVERLAPPEDWINDOW, FinePattern);
  window.ShowAndSettle();
  ASSERT_EQ(GetForegroundWindow(), window.Handle());
  Capture(SettingsInto(dir, false, true));

  const PicturePixels picture = ReadBmpFile(dir / "Screen000.bmp");
  RECT outer, client;
  GetWindowRect(window.Handle(), &outer);
  GetClientRect(window.Handle(), &client);
  EXPECT_EQ(picture.width, outer.right - outer.left);
  EXPECT_EQ(picture.height, outer.bottom - outer.top);
  const POINT offset = window.ClientOffset();
  const Rect clientArea = {offset.x, offset.y, offset.x + client.right, offset.y + client.bottom};
  EXPECT_EQ(WrongPixels(picture, clientArea, FinePattern), 0);
}

TEST_F(CaptureOnScreen, AWindowPartlyOffTheScreenGivesItsVisiblePart) {
  PatternWindow window({-100, -50, 220, 190}, WS_POPUP, FinePattern);
  window.ShowAndSettle();
  ASSERT_EQ(GetForegroundWindow(), window.Handle());
  Capture(SettingsInto(dir, false, true));
  const PicturePixels picture = ReadBmpFile(dir / "Screen000.bmp");
  ASSERT_EQ(picture.width, 220);
  ASSERT_EQ(picture.height, 190);
  EXPECT_EQ(WrongPixels(picture, [](int32_t x, int32_t y) { return FinePattern(x + 100, y + 50); }), 0);
}

TEST_F(CaptureOnScreen, AMaximisedWindowStopsAtTheEdgesOfItsDisplay) {
  PatternWindow window({200, 150, 520, 390}, WS_OVERLAPPEDWINDOW, FinePattern);
  window.ShowAndSettle();
  ShowWindow(window.Handle(), SW_MAXIMIZE);
  PumpMessages(300);
  ASSERT_TRUE(IsZoomed(window.Handle()));
  RECT outer;
  GetWindowRect(window.Handle(), &outer);
  Capture(SettingsInto(dir, false, true));
  const PicturePixels picture = ReadBmpFile(dir / "Screen000.bmp");
  const int screenWidth = GetSystemMetrics(SM_CXSCREEN), screenHeight = GetSystemMetrics(SM_CYSCREEN);
  EXPECT_EQ(picture.width, std::min<int>(outer.right, screenWidth) - std::max<int>(outer.left, 0));
  EXPECT_EQ(picture.height, std::min<int>(outer.bottom, screenHeight) - std::max<int>(outer.top, 0));
  // The client area's top-left pixel, wherever the frame begins.
  POINT origin = {0, 0};
  ClientToScreen(window.Handle(), &origin);
  EXPECT_EQ(picture.At(origin.x - std::max<int>(outer.left, 0), origin.y - std::max<int>(outer.top, 0)),
            FinePattern(0, 0));
}

// A copy the system refuses is an error with the system's text, not a white
// picture saved as if it were the screen. A metafile records drawing and has
// no pixels to copy from.
TEST_F(CaptureOnScreen, ACopyThatFailsIsAnError) {
  std::unique_ptr<SurfaceBitmap> image = system.screen.CreateImage(4, 3);
  HDC recorder = CreateEnhMetaFileW(nullptr, nullptr, nullptr, nullptr);
  ASSERT_NE(recorder, nullptr);
  try {
    system.screen.CopyPixels(ScreenDC::Of(recorder), 0, 0, *image);
    ADD_FAILURE() << "the copy reported no failure";
  } catch (const EOSError& error) {
    // Not an error of some earlier call.
    EXPECT_EQ(error.Message(), "画面をコピーできません");
  }
  DeleteEnhMetaFile(CloseEnhMetaFile(recorder));
}

TEST_F(CaptureOnScreen, ForegroundWindowAsJpeg) {
  PatternWindow window({300, 200, 620, 460}, WS_POPUP, BlockPattern);
  window.ShowAndSettle();
  Capture(SettingsInto(dir, false, false));
  const PicturePixels picture = PixelsOf(DecodeJpeg(ReadBytes(dir / "Screen000.jpg")));
  ASSERT_EQ(picture.width, 320);
  ASSERT_EQ(picture.height, 260);
  // Each block's middle, away from the edges JPEG blurs.
  for (int y = 16; y < 260; y += 32)
    for (int x = 16; x < 320; x += 32)
      EXPECT_TRUE(Near(picture.At(x, y), BlockPattern(x, y), 8))
          << x << "," << y << " got " << std::hex << picture.At(x, y);
}

// The whole screen in each format, read back as painted: BMP, PNG and WebP pixel
// for pixel, JPEG within its loss on a pattern it keeps nearly whole.
TEST_F(CaptureOnScreen, WholeScreenReadsBackAsThePatternInEachFormat) {
  const int width = GetSystemMetrics(SM_CXSCREEN), height = GetSystemMetrics(SM_CYSCREEN);
  const ExpectedPixel detail = [width, height](int32_t x, int32_t y) {
    return DetailOnDrift(x, y, width, height);
  };
  const struct {
    PictureFormat format;
    const char* file;
    ExpectedPixel pattern;
    int tolerance;
  } cases[] = {
      {PictureFormat::Bmp, "Screen000.bmp", FinePattern, 0},
      {PictureFormat::Png, "Screen000.png", FinePattern, 0},
      {PictureFormat::WebP, "Screen000.webp", FinePattern, 0},
      {PictureFormat::Jpeg, "Screen000.jpg", detail, kDetailOnDriftJpegLoss},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.file);
    TempDir into;
    PatternWindow window({0, 0, width, height}, WS_POPUP, c.pattern);
    window.ShowAndSettle();
    CaptureSettings settings = SettingsInto(into, true, c.format == PictureFormat::Bmp);
    settings.FSavePNGFormat = c.format == PictureFormat::Png || c.format == PictureFormat::WebP;
    settings.FSaveWebPFormat = c.format == PictureFormat::WebP;
    Capture(settings);
    const std::string file = into / c.file;
    const PicturePixels picture = c.format == PictureFormat::Bmp    ? ReadBmpFile(file)
                                  : c.format == PictureFormat::Png  ? PixelsOf(DecodePngFile(file))
                                  : c.format == PictureFormat::WebP ? PixelsOf(DecodeWebPFile(file))
                                                                    : PixelsOf(DecodeJpeg(ReadBytes(file)));
    ASSERT_EQ(picture.width, width);
    ASSERT_EQ(picture.height, height);
    EXPECT_EQ(WrongPixels(picture, c.pattern, c.tolerance), 0);
  }
}

// The display under the pointer is, under Wine, the one display: the whole
// screen wherever the pointer is, its last pixel included.
TEST_F(CaptureOnScreen, TheScreenUnderThePointerIsTheWholeDisplayWhereverItIs) {
  const int width = GetSystemMetrics(SM_CXSCREEN), height = GetSystemMetrics(SM_CYSCREEN);
  PatternWindow window({0, 0, width, height}, WS_POPUP, FinePattern);
  window.ShowAndSettle();
  for (const POINT at : {POINT{0, 0}, POINT{width / 2, height / 3}, POINT{width - 1, height - 1}}) {
    SCOPED_TRACE(std::to_string(at.x) + "," + std::to_string(at.y));
    ASSERT_TRUE(SetCursorPos(at.x, at.y));
    Point position;
    ASSERT_TRUE(system.pointer.Position(position));
    ASSERT_EQ(position.x, at.x);
    ASSERT_EQ(position.y, at.y);
    TempDir into;
    CaptureSettings settings = SettingsInto(into, true, true);
    settings.FCaptureScreenUnderPointer = true;
    Capture(settings);
    const PicturePixels picture = ReadBmpFile(into / "Screen000.bmp");
    ASSERT_EQ(picture.width, width);
    ASSERT_EQ(picture.height, height);
    EXPECT_EQ(WrongPixels(picture, FinePattern), 0);
  }
}

// A window of no size gives its empty file, and with the clipboard chosen an
// empty clipboard: the beep says the picture can be pasted, and what was there
// before is no picture of it.
TEST_F(CaptureOnScreen, AWindowOfNoSizeGivesAnEmptyFileAndAnEmptyClipboard) {
  PatternWindow window({300, 200, 300, 200}, WS_POPUP, FinePattern);
  window.ShowAndSettle();
  ASSERT_EQ(GetForegroundWindow(), window.Handle());
  ASSERT_TRUE(PutTextOnClipboard("before"));
  CaptureSettings settings = SettingsInto(dir, false, true);
  settings.FCopyToClipboard = true;
  Capture(settings);
  EXPECT_TRUE(ReadBytes(dir / "Screen000.bmp").empty());
  EXPECT_FALSE(IsClipboardFormatAvailable(CF_TEXT));
  EXPECT_FALSE(IsClipboardFormatAvailable(CF_DIB));
}

// The displays the system lists fill the virtual screen's bounds together, and
// the primary one, at the origin, is among them. Under Wine there is one.
TEST_F(CaptureOnScreen, TheDisplaysListedSpanTheVirtualScreen) {
  std::vector<Rect> displays;
  ASSERT_TRUE(system.screen.Displays(displays));
  ASSERT_FALSE(displays.empty());
  Rect bounds = displays.front();
  bool primary = false;
  for (const Rect& d : displays) {
    bounds = Union(bounds, d);
    primary = primary || (d.left == 0 && d.top == 0 && d.right == GetSystemMetrics(SM_CXSCREEN) &&
                          d.bottom == GetSystemMetrics(SM_CYSCREEN));
  }
  const Rect all = system.screen.VirtualScreen();
  EXPECT_EQ(RectText(bounds), RectText(all));
  EXPECT_TRUE(primary);
}

// All screens: the virtual screen's size, and every pixel as on the screen
// (black where no display is, which under Wine's one display is nowhere).
TEST_F(CaptureOnScreen, AllScreensEqualTheScreenPixelForPixel) {
  const int left = GetSystemMetrics(SM_XVIRTUALSCREEN), top = GetSystemMetrics(SM_YVIRTUALSCREEN);
  const int width = GetSystemMetrics(SM_CXVIRTUALSCREEN), height = GetSystemMetrics(SM_CYVIRTUALSCREEN);
  PatternWindow window({left, top, left + width, top + height}, WS_POPUP, FinePattern);
  window.ShowAndSettle();
  CaptureSettings settings = SettingsInto(dir, true, true);
  settings.FCaptureAllScreens = true;
  Capture(settings);
  const PicturePixels picture = ReadBmpFile(dir / "Screen000.bmp");
  ASSERT_EQ(picture.width, width);
  ASSERT_EQ(picture.height, height);
  std::vector<Rect> displays;
  ASSERT_TRUE(system.screen.Displays(displays));
  auto shown = [&displays](int x, int y) {
    for (const Rect& d : displays)
      if (x >= d.left && x < d.right && y >= d.top && y < d.bottom) return true;
    return false;
  };
  EXPECT_EQ(WrongPixels(picture, [&](int32_t x,
                                     int32_t y) { return shown(left + x, top + y) ? FinePattern(x, y) : 0; }),
            0);
}

// A region on the real screen: the overlay (a recording stand-in here) gets the
// screen as it was, pixel for pixel, and the windows as a window capture takes
// them, the one in front first; the file is the pixels selected from that
// picture.
TEST_F(CaptureOnScreen, ARegionIsCutFromTheFrozenScreenAndTheWindowsComeTopmostFirst) {
  const int width = GetSystemMetrics(SM_CXSCREEN), height = GetSystemMetrics(SM_CYSCREEN);
  PatternWindow back({0, 0, width, height}, WS_POPUP, FinePattern);
  back.ShowAndSettle();
  PatternWindow front({200, 150, 520, 390}, WS_POPUP, BlockPattern);
  front.ShowAndSettle();
  const auto painted = [](int32_t x, int32_t y) {
    return x >= 200 && x < 520 && y >= 150 && y < 390 ? BlockPattern(x - 200, y - 150) : FinePattern(x, y);
  };
  Calls calls;
  FakeChooser chooser(calls);
  chooser.choice = Rect{150, 100, 350, 300};
  CaptureSystem parts = system.Parts();
  const CaptureSystem withChooser = {parts.screen,    parts.windows, parts.pointer, parts.feedback,
                                     parts.clipboard, parts.clock,   parts.hdr,     chooser};
  CaptureSettings settings = SettingsInto(dir, true, true);
  settings.FCaptureRegion = true;
  const std::optional<Rect> kept = CaptureAndSave(settings, withChooser);

  ASSERT_EQ(chooser.shown.size(), 1u);
  const FakeChooser::Shown& shown = chooser.shown[0];
  EXPECT_EQ(RectText(shown.area), RectText({0, 0, width, height}));
  EXPECT_EQ(WrongPixels(shown.picture, painted), 0);
  ASSERT_GE(shown.windows.size(), 2u);
  EXPECT_EQ(RectText(shown.windows[0]), "200,150,520,390");
  EXPECT_EQ(RectText(shown.windows[1]), RectText({0, 0, width, height}));
  const PicturePixels picture = ReadBmpFile(dir / "Screen000.bmp");
  ASSERT_EQ(picture.width, 200);
  ASSERT_EQ(picture.height, 200);
  EXPECT_EQ(WrongPixels(picture, [&](int32_t x, int32_t y) { return painted(x + 150, y + 100); }), 0);
  ASSERT_TRUE(kept.has_value());
  EXPECT_EQ(RectText(*kept), "150,100,350,300");
}

// --- Displays with HDR on. Wine's display is a standard one: the capture is
// today's standard copy, and neither DXGI nor Direct3D is loaded for it.
TEST_F(CaptureOnScreen, AStandardDisplayIsTheStandardCopyAndLoadsNoDxgiNorDirect3D) {
  ASSERT_EQ(GetModuleHandleW(L"dxgi.dll"), nullptr) << "loaded before the capture";
  ASSERT_EQ(GetModuleHandleW(L"d3d11.dll"), nullptr) << "loaded before the capture";
  EXPECT_TRUE(Win32HdrDisplays().empty()) << "Wine's display is said to have HDR on";
  const int width = GetSystemMetrics(SM_CXSCREEN), height = GetSystemMetrics(SM_CYSCREEN);
  PatternWindow window({0, 0, width, height}, WS_POPUP, FinePattern);
  window.ShowAndSettle();
  for (bool allScreens : {false, true}) {
    SCOPED_TRACE(allScreens ? "all screens" : "the screen");
    TempDir into;
    CaptureSettings settings = SettingsInto(into, true, true);
    settings.FCaptureAllScreens = allScreens;
    Capture(settings);
    const PicturePixels picture = ReadBmpFile(into / "Screen000.bmp");
    ASSERT_EQ(picture.width, width);
    EXPECT_EQ(WrongPixels(picture, FinePattern), 0);
  }
  EXPECT_EQ(GetModuleHandleW(L"dxgi.dll"), nullptr);
  EXPECT_EQ(GetModuleHandleW(L"d3d11.dll"), nullptr);
}

// The primary display reported with HDR on: the real duplication is tried
// (DXGI loaded from the system folder), fails under Wine, and the capture is
// the whole standard copy all the same, in every kind of capture.
// The displays' HDR is asked after only where Windows has the queries, from
// Windows 10 1709 on; earlier ones, and a Windows 7 such as Wine says it is,
// read nothing of the configuration.
TEST(HdrQueries, FromWindows10Version1709On) {
  const struct {
    uint32_t major, build;
    bool has;
  } cases[] = {
      {6, 7601, false},  {6, 9600, false},  {10, 10240, false}, {10, 15063, false},
      {10, 16299, true}, {10, 22631, true}, {11, 0, true},
  };
  for (const auto& c : cases)
    EXPECT_EQ(WindowsHasHdrQueries(c.major, c.build), c.has) << c.major << " build " << c.build;
}

TEST(HdrCaptureOnScreen, ADuplicationThatFailsGivesTheWholeStandardCopy) {
  Win32CaptureSystem system;
  PrimaryAsHdrScreen forced(2500);
  const CaptureSystem parts = {system.screen,    system.windows, system.pointer, system.feedback,
                               system.clipboard, system.clock,   forced,         system.overlay};
  const int width = GetSystemMetrics(SM_CXSCREEN), height = GetSystemMetrics(SM_CYSCREEN);
  PatternWindow screen({0, 0, width, height}, WS_POPUP, FinePattern);
  screen.ShowAndSettle();
  const struct {
    const char* what;
    bool captureScreen, allScreens;
  } kinds[] = {{"the screen", true, false}, {"all screens", true, true}, {"a window over it", false, false}};
  for (const auto& kind : kinds) {
    SCOPED_TRACE(kind.what);
    std::unique_ptr<PatternWindow> window;
    if (!kind.captureScreen) {
      window = std::make_unique<PatternWindow>(RECT{200, 150, 520, 390}, WS_POPUP, BlockPattern);
      window->ShowAndSettle();
    }
    TempDir into;
    CaptureSettings settings = SettingsInto(into, kind.captureScreen, true);
    settings.FCaptureAllScreens = kind.allScreens;
    CaptureAndSave(settings, parts);
    const PicturePixels picture = ReadBmpFile(into / "Screen000.bmp");
    ASSERT_EQ(picture.width, kind.captureScreen ? width : 320);
    EXPECT_EQ(WrongPixels(picture, kind.captureScreen ? FinePattern : BlockPattern), 0);
    std::printf("the duplication under this Wine: %s\n", forced.LastFailure().c_str());
    EXPECT_FALSE(forced.LastFailure().empty()) << "the duplication worked under Wine";
  }
  EXPECT_NE(GetModuleHandleW(L"dxgi.dll"), nullptr) << "the duplication was not tried";
}

// --- The mouse pointer in the picture: a capture with it differs from one
// without only inside the rectangle of the pointer's shape, does differ there,
// and is the one without with the shape drawn as the system draws it.

// The pointer's shape on the screen: its hot spot at `at`, at its own size.
RECT PointerRect(HCURSOR cursor, POINT at) {
  ICONINFO info = {};
  if (!GetIconInfo(cursor, &info)) return {0, 0, 0, 0};
  BITMAP mask = {};
  GetObjectW(info.hbmMask, sizeof mask, &mask);
  // A monochrome shape has its AND and XOR masks one above the other.
  const int width = mask.bmWidth, height = info.hbmColor ? mask.bmHeight : mask.bmHeight / 2;
  DeleteObject(info.hbmMask);
  if (info.hbmColor) DeleteObject(info.hbmColor);
  const int left = at.x - static_cast<int>(info.xHotspot), top = at.y - static_cast<int>(info.yHotspot);
  return {left, top, left + width, top + height};
}

// The BMP file's picture with the pointer drawn by DrawIconEx at (left, top) of it.
std::vector<uint8_t> WithPointerDrawn(const std::vector<uint8_t>& bmp, HCURSOR cursor, int left, int top) {
  const PicturePixels picture = ReadBmp(bmp);
  BITMAPINFO info = {};
  info.bmiHeader.biSize = sizeof info.bmiHeader;
  info.bmiHeader.biWidth = picture.width;
  info.bmiHeader.biHeight = picture.height;
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 24;
  void* bits = nullptr;
  HBITMAP dib = CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
  const size_t size = bmp.size() - 54;
  std::copy(bmp.begin() + 54, bmp.end(), static_cast<uint8_t*>(bits));
  HDC dc = CreateCompatibleDC(nullptr);
  HGDIOBJ previous = SelectObject(dc, dib);
  DrawIconEx(dc, left, top, cursor, 0, 0, 0, nullptr, DI_NORMAL);
  GdiFlush();
  std::vector<uint8_t> drawn(bmp.begin(), bmp.begin() + 54);
  drawn.insert(drawn.end(), static_cast<uint8_t*>(bits), static_cast<uint8_t*>(bits) + size);
  SelectObject(dc, previous);
  DeleteDC(dc);
  DeleteObject(dib);
  return drawn;
}

class PointerInCapture : public CaptureOnScreen {
 protected:
  // Puts the pointer at `at` in the shape and keeps it there: this thread owns
  // the window under it, whose class has no cursor of its own.
  void PointAt(POINT at, HCURSOR shape) {
    SetCursorPos(at.x, at.y);
    PumpMessages(100);
    SetCursor(shape);
  }

  // Captures twice into `into`, without the pointer and with it; the BMP files'
  // bytes. The capture shows the busy cursor, here on this thread, which is the
  // user's: the shape is set again before the second.
  void CaptureBoth(const TempDir& into, CaptureSettings settings, HCURSOR shape,
                   std::vector<uint8_t>& without, std::vector<uint8_t>& with) {
    settings.FCapturePointer = false;
    Capture(settings);
    SetCursor(shape);
    settings.FCapturePointer = true;
    Capture(settings);
    without = ReadBytes(into / "Screen000.bmp");
    with = ReadBytes(into / "Screen001.bmp");
  }
};

TEST_F(PointerInCapture, DrawnInItsRectangleOnlyOnEverySource) {
  const int width = GetSystemMetrics(SM_CXSCREEN), height = GetSystemMetrics(SM_CYSCREEN);
  const RECT windowPlace = {200, 150, 520, 390};
  struct Case {
    const char* what;
    WORD shape;  // a system cursor
    POINT at;
    int source;  // 0 the screen, 1 the window at windowPlace, 2 all screens
    WORD drawn;  // the shape in the picture
  };
  // The arrow 32512, the I-beam 32513, the cross 32515, the hand 32649 and the
  // arrow with the busy circle that Windows shows while a program starts 32650.
  const Case cases[] = {
      {"the arrow on the screen", 32512, {700, 400}, 0, 32512},
      {"the I-beam, which inverts, on the screen", 32513, {640, 300}, 0, 32513},
      {"the hand on all screens", 32649, {900, 500}, 2, 32649},
      {"the arrow over the window's left edge: only the part over the window", 32512, {195, 200}, 1, 32512},
      {"the cross at the bottom-right corner of the screen: the part on it",
       32515,
       {width - 4, height - 3},
       0,
       32515},
      {"the pointer of a program starting, as when the hot key starts the capture: the arrow the user had",
       32650,
       {700, 400},
       0,
       32512},
  };
  PatternWindow screen({0, 0, width, height}, WS_POPUP, FinePattern);
  screen.ShowAndSettle();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TempDir scratch;
    CaptureSettings settings = SettingsInto(scratch, c.source != 1, true);
    settings.FCaptureAllScreens = c.source == 2;
    std::unique_ptr<PatternWindow> window;
    POINT origin = {0, 0};
    if (c.source == 1) {
      window = std::make_unique<PatternWindow>(windowPlace, WS_POPUP, BlockPattern);
      window->ShowAndSettle();
      origin = {windowPlace.left, windowPlace.top};
    }
    const HCURSOR shape = LoadCursorW(nullptr, MAKEINTRESOURCEW(c.shape));
    PointAt(c.at, shape);
    CURSORINFO shown = {};
    shown.cbSize = sizeof shown;
    ASSERT_TRUE(GetCursorInfo(&shown) && shown.hCursor == shape && (shown.flags & CURSOR_SHOWING))
        << "the pointer is not shown in its shape here";

    std::vector<uint8_t> without, with;
    CaptureBoth(scratch, settings, shape, without, with);
    ASSERT_EQ(without.size(), with.size());
    const PicturePixels plain = ReadBmp(without), drawn = ReadBmp(with);
    const HCURSOR drawnShape = LoadCursorW(nullptr, MAKEINTRESOURCEW(c.drawn));
    const RECT place = PointerRect(drawnShape, c.at);
    int outside = 0, inside = 0;
    for (int y = 0; y < plain.height; ++y)
      for (int x = 0; x < plain.width; ++x) {
        const bool in = x + origin.x >= place.left && x + origin.x < place.right &&
                        y + origin.y >= place.top && y + origin.y < place.bottom;
        if (plain.At(x, y) == drawn.At(x, y)) continue;
        if (in) {
          ++inside;
        } else if (outside++ == 0) {
          ADD_FAILURE() << "first difference outside the pointer at " << x << "," << y;
        }
      }
    EXPECT_EQ(outside, 0);
    EXPECT_GT(inside, 0) << "the pointer is not in the picture";
    EXPECT_TRUE(with == WithPointerDrawn(without, drawnShape, place.left - origin.x, place.top - origin.y))
        << "not the shape as the system draws it";
  }
}

// A hidden pointer is not drawn.
TEST_F(PointerInCapture, AHiddenPointerIsNotDrawn) {
  const int width = GetSystemMetrics(SM_CXSCREEN), height = GetSystemMetrics(SM_CYSCREEN);
  PatternWindow screen({0, 0, width, height}, WS_POPUP, FinePattern);
  screen.ShowAndSettle();
  const HCURSOR arrow = LoadCursorW(nullptr, MAKEINTRESOURCEW(32512));
  PointAt({700, 400}, arrow);
  ShowCursor(FALSE);
  CURSORINFO shown = {};
  shown.cbSize = sizeof shown;
  GetCursorInfo(&shown);
  std::vector<uint8_t> without, with;
  CaptureBoth(dir, SettingsInto(dir, true, true), arrow, without, with);
  ShowCursor(TRUE);
  ASSERT_FALSE(shown.flags & CURSOR_SHOWING) << "the pointer did not hide";
  EXPECT_TRUE(with == without);
}

// --- The clipboard as the program fills it: owned by the window it is given
// (with none, Windows refuses the data after EmptyClipboard; Wine does not, so
// the owner is checked here), holding the same bytes as a BMP file after its
// first 14, and left as it is while another thread holds it open.

struct MessageWindow {
  UniqueWindow window{CreateWindowExW(0, L"STATIC", L"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr,
                                      GetModuleHandleW(nullptr), nullptr)};
};

// The clipboard's CF_DIB as bytes; none when there is no such data.
std::vector<uint8_t> DibOnClipboard() {
  std::vector<uint8_t> dib;
  if (!OpenClipboard(nullptr)) return dib;
  if (HANDLE data = GetClipboardData(CF_DIB)) {
    const uint8_t* bytes = static_cast<const uint8_t*>(GlobalLock(data));
    dib.assign(bytes, bytes + GlobalSize(data));
    GlobalUnlock(data);
  }
  CloseClipboard();
  return dib;
}

TEST(ProgramClipboard, OwnedByTheProgramsWindowWithTheBmpFilesBytes) {
  MessageWindow owner;
  std::unique_ptr<SurfaceBitmap> picture = DibBitmap24::Create(3, 2);
  for (size_t i = 0; i < picture->StorageSize(); ++i)
    picture->Storage()[i] = static_cast<uint8_t>(i * 11 + 1);
  ASSERT_EQ(PutContentOnClipboard(owner.window.Get(), {picture.get(), ""}), Clipboard::Answer::Done);
  EXPECT_EQ(GetClipboardOwner(), owner.window.Get());

  TempDir dir;
  WriteBmpFile(*picture, dir / "picture.bmp");
  const std::vector<uint8_t> bmp = ReadBytes(dir / "picture.bmp");
  std::vector<uint8_t> dib = DibOnClipboard();
  dib.resize(std::min(dib.size(), bmp.size() - 14));
  EXPECT_EQ(dib, std::vector<uint8_t>(bmp.begin() + 14, bmp.end()));
}

// A picture of no size empties the clipboard: what was there is no picture of
// this capture, and pasting it would pass for one.
TEST(ProgramClipboard, APictureOfNoSizeLeavesItEmpty) {
  MessageWindow owner;
  ASSERT_TRUE(PutTextOnClipboard("before"));
  ASSERT_TRUE(IsClipboardFormatAvailable(CF_TEXT));
  std::unique_ptr<SurfaceBitmap> picture = DibBitmap24::Create(0, 30);
  EXPECT_EQ(PutContentOnClipboard(owner.window.Get(), {picture.get(), ""}), Clipboard::Answer::Done);
  EXPECT_FALSE(IsClipboardFormatAvailable(CF_TEXT));
  EXPECT_FALSE(IsClipboardFormatAvailable(CF_DIB));
  EXPECT_EQ(GetClipboardOwner(), owner.window.Get());
}

// The path beside the picture, in one opening: the text, the file to paste
// (copied, not moved) and the picture, the path made full (a folder given
// relative to the current one, as a settings file may name it).
TEST(ProgramClipboard, ThePathGoesThereAsTextAndAsTheFileBesideThePicture) {
  MessageWindow owner;
  TempDir dir;
  const std::wstring current = [] {
    std::wstring folder(GetCurrentDirectoryW(0, nullptr), L'\0');
    folder.resize(GetCurrentDirectoryW(static_cast<DWORD>(folder.size()), &folder[0]));
    return folder;
  }();
  ASSERT_TRUE(SetCurrentDirectoryW(Utf8ToWide(dir.Path()).c_str()));
  std::unique_ptr<SurfaceBitmap> picture = DibBitmap24::Create(3, 2);
  const struct {
    const char* what;
    const Bitmap24* picture;
    std::string path;
    std::wstring full;
  } cases[] = {
      {"the path alone", nullptr, dir / "Screen000.png", Utf8ToWide(dir / "Screen000.png")},
      {"a path relative to the current folder", nullptr, "shots\\Screen001.png",
       Utf8ToWide(dir / "shots\\Screen001.png")},
      {"the picture and the path", picture.get(), dir / "Screen002.bmp", Utf8ToWide(dir / "Screen002.bmp")},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    ASSERT_TRUE(PutTextOnClipboard("before"));
    ASSERT_EQ(PutContentOnClipboard(owner.window.Get(), {c.picture, c.path}), Clipboard::Answer::Done);
    const PathOnClipboard pasted = PathsOnClipboard();
    EXPECT_EQ(WideToUtf8(pasted.text), WideToUtf8(c.full));
    ASSERT_EQ(pasted.files.size(), 1u);
    EXPECT_EQ(WideToUtf8(pasted.files[0]), WideToUtf8(c.full));
    EXPECT_TRUE(pasted.pasteCopies);
    EXPECT_EQ(pasted.picture, c.picture != nullptr);
    EXPECT_EQ(DibOnClipboard().size(), c.picture ? 40u + c.picture->StorageSize() : 0u);
  }
  SetCurrentDirectoryW(current.c_str());
}

// A clipboard viewer of this thread: closing the clipboard sends it the change
// at once, naming the owner while the owner still lives.
class ClipboardViewer {
 public:
  ClipboardViewer() {
    window_.Reset(CreateHiddenWindow(L"QuarvelinTestClipboardViewer", Procedure));
    next_ = SetClipboardViewer(window_.Get());
    owners().clear();  // joining the chain is told too
  }
  ~ClipboardViewer() { ChangeClipboardChain(window_.Get(), next_); }
  ClipboardViewer(const ClipboardViewer&) = delete;
  ClipboardViewer& operator=(const ClipboardViewer&) = delete;

  struct Owner {
    HWND window;
    DWORD process;
    std::wstring windowClass;
  };
  // The owner each change named, with its process and class then.
  static std::vector<Owner>& owners() {
    static std::vector<Owner> seen;
    return seen;
  }

 private:
  static LRESULT CALLBACK Procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_DRAWCLIPBOARD) {
      const HWND owner = reinterpret_cast<HWND>(wParam);
      DWORD process = 0;
      wchar_t name[64] = L"";
      if (owner) {
        GetWindowThreadProcessId(owner, &process);
        GetClassNameW(owner, name, 64);
      }
      owners().push_back({owner, process, name});
    }
    return DefWindowProcW(window, message, wParam, lParam);
  }
  UniqueWindow window_;
  HWND next_ = nullptr;
};

// The program's clipboard puts the picture there with a window of this program
// as the owner (Windows refuses the data of a clipboard opened with none), of
// a class of its own: a system class such as STATIC would load the common
// controls into a silent run.
TEST(ProgramClipboard, TheProgramsOwnWindowOwnsIt) {
  ClipboardViewer viewer;
  std::unique_ptr<SurfaceBitmap> picture = DibBitmap24::Create(2, 2);
  Win32Clipboard clipboard;
  ASSERT_EQ(clipboard.TryPut({picture.get(), ""}), Clipboard::Answer::Done);
  ASSERT_FALSE(ClipboardViewer::owners().empty()) << "the viewer heard of no change";
  EXPECT_NE(ClipboardViewer::owners().back().window, nullptr);
  EXPECT_EQ(ClipboardViewer::owners().back().process, GetCurrentProcessId());
  EXPECT_EQ(ClipboardViewer::owners().back().windowClass, L"QuarvelinClipboardOwner");
}

// Another thread holds the clipboard open, as a clipboard manager might, having
// emptied it first so that no picture is there; it lets go when told, or after
// holdMs when given.
class ClipboardHolder {
 public:
  explicit ClipboardHolder(DWORD holdMs = INFINITE) {
    thread_ = std::thread([this, holdMs] {
      MessageWindow other;
      bool held = false;
      if (OpenClipboard(other.window.Get())) {
        const bool emptied = EmptyClipboard() != FALSE;
        CloseClipboard();
        held = emptied && OpenClipboard(other.window.Get());
      }
      heldAt_ = GetTickCount();
      state_ = held ? kHeld : kNotHeld;  // told only once it is held again
      while (!release_ && (holdMs == INFINITE || GetTickCount() - heldAt_ < holdMs)) Sleep(1);
      if (held) CloseClipboard();
      releasedAt_ = GetTickCount();
    });
    while (state_ == kNotYet) Sleep(1);
  }
  ~ClipboardHolder() { HeldMs(); }
  ClipboardHolder(const ClipboardHolder&) = delete;
  ClipboardHolder& operator=(const ClipboardHolder&) = delete;

  bool Held() const { return state_ == kHeld; }
  // How long it was held, once it has let go.
  DWORD HeldMs() {
    release_ = true;
    if (thread_.joinable()) thread_.join();
    return releasedAt_ - heldAt_;
  }

 private:
  enum : int { kNotYet, kHeld, kNotHeld };
  std::atomic<int> state_{kNotYet};
  std::atomic<bool> release_{false};
  DWORD heldAt_ = 0, releasedAt_ = 0;
  std::thread thread_;
};

TEST(ProgramClipboard, HeldByAnotherThreadItIsLeftAlone) {
  MessageWindow owner;
  std::unique_ptr<SurfaceBitmap> picture = DibBitmap24::Create(2, 2);
  ClipboardHolder holder;
  ASSERT_TRUE(holder.Held()) << "the other thread could not hold the clipboard";
  EXPECT_EQ(PutContentOnClipboard(owner.window.Get(), {picture.get(), ""}), Clipboard::Answer::Held);
  holder.HeldMs();
  EXPECT_FALSE(IsClipboardFormatAvailable(CF_DIB));
}

// Held for a moment, well within the patience: asked again until it is free,
// and the picture is there. What the clipboard answered is said on failure.
TEST(ProgramClipboard, HeldForAMomentItIsAskedAgainUntilFree) {
  std::unique_ptr<SurfaceBitmap> picture = DibBitmap24::Create(2, 2);
  Win32Clipboard clipboard;
  ClipboardHolder holder(150);
  ASSERT_TRUE(holder.Held()) << "the other thread could not hold the clipboard";
  ClipboardTries tries;
  try {
    tries = PutOnClipboard(clipboard, {picture.get(), ""}, "Screen000.bmp");
  } catch (const EClipboardError& error) {
    tries = error.Tries();
    ADD_FAILURE() << "held for " << holder.HeldMs() << " ms; the clipboard answered " << tries.tries
                  << " times in " << tries.milliseconds << " ms, the last time "
                  << (tries.last == Clipboard::Answer::Held ? "held" : "refused");
  }
  EXPECT_GT(tries.tries, 1) << "the clipboard was free at once";
  EXPECT_EQ(DibOnClipboard().size(), 40u + 8 * 2);
}

// --- The program's waits: as long as asked, and meanwhile the
// thread's windows answer what other threads send them (as a program that
// broadcasts a changed setting with SendMessage waits for every window), while
// what is posted to them stays queued: nothing runs that could show a window.

constexpr UINT kSentDuringTheWait = WM_APP + 1;
constexpr UINT kPostedBeforeTheWait = WM_APP + 2;
using SteadyClock = std::chrono::steady_clock;

// A hidden top-level window, as the program's own are, that notes when it is
// handed each of the two messages.
class NotingWindow {
 public:
  NotingWindow() { window_.Reset(CreateHiddenWindow(L"QvNotingWindow", WindowProc)); }
  HWND Handle() const { return window_.Get(); }
  static std::optional<SteadyClock::time_point> sentAt, postedAt;

 private:
  static LRESULT CALLBACK WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == kSentDuringTheWait) sentAt = SteadyClock::now();
    if (message == kPostedBeforeTheWait) postedAt = SteadyClock::now();
    return DefWindowProcW(window, message, wParam, lParam);
  }
  UniqueWindow window_;
};
std::optional<SteadyClock::time_point> NotingWindow::sentAt, NotingWindow::postedAt;

// Every wait of the program: the delay before a capture and the pauses while
// another program holds the clipboard (the settings file's pauses take the same
// wait).
TEST(ProgramWaits, AnswerWhatIsSentAndLeaveWhatIsPostedQueued) {
  const struct {
    const char* what;
    void (*wait)(DWORD milliseconds);
  } waits[] = {
      {"the capture clock", [](DWORD ms) { Win32CaptureClock().Wait(ms); }},
      {"the clipboard", [](DWORD ms) { Win32Clipboard().Sleep(ms); }},
  };
  for (const auto& w : waits) {
    SCOPED_TRACE(w.what);
    NotingWindow::sentAt.reset();
    NotingWindow::postedAt.reset();
    const DWORD waitMs = ScaledMs(1500);
    NotingWindow window;
    ASSERT_NE(window.Handle(), nullptr);
    ASSERT_TRUE(PostMessageW(window.Handle(), kPostedBeforeTheWait, 0, 0));
    std::atomic<bool> answered(false);
    SteadyClock::time_point sent;
    std::thread sender([&] {
      Sleep(200);
      sent = SteadyClock::now();
      DWORD_PTR result = 0;
      answered =
          SendMessageTimeoutW(window.Handle(), kSentDuringTheWait, 0, 0, SMTO_NORMAL, 30000, &result) != 0;
    });
    const SteadyClock::time_point start = SteadyClock::now();
    w.wait(waitMs);
    const SteadyClock::time_point ended = SteadyClock::now();
    // A wait that handled nothing lets the message in here, after it.
    MSG message;
    const bool stillQueued = PeekMessageW(&message, window.Handle(), kPostedBeforeTheWait,
                                          kPostedBeforeTheWait, PM_REMOVE) != FALSE;
    sender.join();

    EXPECT_GE(std::chrono::duration_cast<std::chrono::milliseconds>(ended - start).count(), waitMs);
    ASSERT_TRUE(answered);
    ASSERT_TRUE(NotingWindow::sentAt.has_value());
    // At once, not just before the wait ends: long before half the time left.
    EXPECT_LT(*NotingWindow::sentAt - sent, (ended - sent) / 2)
        << "the sent message was answered only after "
        << std::chrono::duration_cast<std::chrono::milliseconds>(*NotingWindow::sentAt - sent).count()
        << " of " << std::chrono::duration_cast<std::chrono::milliseconds>(ended - sent).count() << " ms";
    EXPECT_FALSE(NotingWindow::postedAt.has_value()) << "the wait handed on a posted message";
    EXPECT_TRUE(stillQueued) << "the wait took the posted message from the queue";
  }
}

}  // namespace
