#include <gtest/gtest.h>
#include <windows.h>

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <memory>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "app/capture_and_save.h"
#include "base/errors.h"
#include "pictures/bmp_writer.h"
#include "screen_copy/clipboard_win32.h"
#include "screen_copy/dib_bitmap.h"
#include "screen_copy/win32_capture_platform.h"
#include "tests/app/pattern_window.h"
#include "tests/app/test_settings.h"
#include "tests/support/jpeg_reader.h"
#include "tests/support/png_reader.h"
#include "tests/support/test_files.h"
#include "tests/support/test_patterns.h"

namespace {

// A BMP file read back: size and top-down pixel access.
struct BmpPicture {
  explicit BmpPicture(const std::vector<uint8_t>& file) : bytes(file) {
    width = Le32(18);
    height = Le32(22);
    stride = (width * 3 + 3) / 4 * 4;
  }
  uint32_t At(int x, int y) const {  // 0x00RRGGBB
    const uint8_t* p = &bytes[54 + static_cast<size_t>(height - 1 - y) * stride + x * 3];
    return static_cast<uint32_t>(p[2]) << 16 | p[1] << 8 | p[0];
  }
  int Le32(size_t at) const {
    return bytes[at] | bytes[at + 1] << 8 | bytes[at + 2] << 16 | bytes[at + 3] << 24;
  }
  std::vector<uint8_t> bytes;
  int width, height, stride;
};

uint32_t FinePattern(int x, int y) {
  return static_cast<uint32_t>((x * 7) & 255) << 16 | ((y * 5) & 255) << 8 | ((x + y) & 255);
}

// Flat 32-pixel blocks: what survives JPEG at quality 100 nearly unchanged.
uint32_t BlockPattern(int x, int y) {
  static const uint32_t colours[] = {0xFF0000, 0x00FF00, 0x0000FF, 0xFFFFFF, 0x000000, 0xFFFF00, 0x808080};
  return colours[(x / 32 + 3 * (y / 32)) % 7];
}

bool Near(uint32_t a, uint32_t b, int tolerance) {
  for (int shift : {0, 8, 16})
    if (std::abs(static_cast<int>((a >> shift) & 255) - static_cast<int>((b >> shift) & 255)) > tolerance)
      return false;
  return true;
}

class CaptureOnScreen : public ::testing::Test {
 protected:
  Win32CapturePlatform platform;
  TempDir dir;
};

TEST_F(CaptureOnScreen, ForegroundWindowAtItsOuterSizeWithThePatternAtTheClientPosition) {
  PatternWindow window({200, 150, 520, 390}, WS_OVERLAPPEDWINDOW, FinePattern);
  window.ShowAndSettle();
  ASSERT_EQ(GetForegroundWindow(), window.Handle());
  CaptureAndSave(SettingsInto(dir, false, true), platform);

  BmpPicture picture(ReadBytes(dir / "Screen000.bmp"));
  RECT outer, client;
  GetWindowRect(window.Handle(), &outer);
  GetClientRect(window.Handle(), &client);
  EXPECT_EQ(picture.width, outer.right - outer.left);
  EXPECT_EQ(picture.height, outer.bottom - outer.top);
  POINT offset = window.ClientOffset();
  int wrong = 0;
  for (int y = 0; y < client.bottom; ++y)
    for (int x = 0; x < client.right; ++x)
      if (picture.At(offset.x + x, offset.y + y) != FinePattern(x, y) && wrong++ == 0)
        ADD_FAILURE() << "first wrong pixel at client " << x << "," << y;
  EXPECT_EQ(wrong, 0);
}

TEST_F(CaptureOnScreen, AWindowPartlyOffTheScreenGivesItsVisiblePart) {
  PatternWindow window({-100, -50, 220, 190}, WS_POPUP, FinePattern);
  window.ShowAndSettle();
  ASSERT_EQ(GetForegroundWindow(), window.Handle());
  CaptureAndSave(SettingsInto(dir, false, true), platform);
  BmpPicture picture(ReadBytes(dir / "Screen000.bmp"));
  ASSERT_EQ(picture.width, 220);
  ASSERT_EQ(picture.height, 190);
  int wrong = 0;
  for (int y = 0; y < picture.height; ++y)
    for (int x = 0; x < picture.width; ++x)
      if (picture.At(x, y) != FinePattern(x + 100, y + 50) && wrong++ == 0)
        ADD_FAILURE() << "first wrong pixel at " << x << "," << y;
  EXPECT_EQ(wrong, 0);
}

TEST_F(CaptureOnScreen, AMaximisedWindowStopsAtTheEdgesOfItsDisplay) {
  PatternWindow window({200, 150, 520, 390}, WS_OVERLAPPEDWINDOW, FinePattern);
  window.ShowAndSettle();
  ShowWindow(window.Handle(), SW_MAXIMIZE);
  PumpMessages(300);
  ASSERT_TRUE(IsZoomed(window.Handle()));
  RECT outer;
  GetWindowRect(window.Handle(), &outer);
  CaptureAndSave(SettingsInto(dir, false, true), platform);
  BmpPicture picture(ReadBytes(dir / "Screen000.bmp"));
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
  std::unique_ptr<CapturePlatform::Image> image = platform.CreateImage(4, 3);
  HDC recorder = CreateEnhMetaFileW(nullptr, nullptr, nullptr, nullptr);
  ASSERT_NE(recorder, nullptr);
  try {
    platform.CopyPixels(reinterpret_cast<CapturePlatform::Handle>(recorder), 0, 0, *image);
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
  CaptureAndSave(SettingsInto(dir, false, false), platform);
  DecodedPicture picture = DecodeJpeg(ReadBytes(dir / "Screen000.jpg"));
  ASSERT_EQ(picture.width, 320);
  ASSERT_EQ(picture.height, 260);
  for (int y = 16; y < 260; y += 32)
    for (int x = 16; x < 320; x += 32) {
      const uint8_t* p = picture.At(x, y);
      uint32_t got = static_cast<uint32_t>(p[0]) << 16 | p[1] << 8 | p[2];
      EXPECT_TRUE(Near(got, BlockPattern(x, y), 8)) << x << "," << y << " got " << std::hex << got;
    }
}

TEST_F(CaptureOnScreen, WholeScreenEqualsThePatternPixelForPixel) {
  const int width = GetSystemMetrics(SM_CXSCREEN), height = GetSystemMetrics(SM_CYSCREEN);
  PatternWindow window({0, 0, width, height}, WS_POPUP, FinePattern);
  window.ShowAndSettle();
  CaptureAndSave(SettingsInto(dir, true, true), platform);
  BmpPicture picture(ReadBytes(dir / "Screen000.bmp"));
  ASSERT_EQ(picture.width, width);
  ASSERT_EQ(picture.height, height);
  int wrong = 0;
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x)
      if (picture.At(x, y) != FinePattern(x, y) && wrong++ == 0)
        ADD_FAILURE() << "first wrong pixel " << x << "," << y;
  EXPECT_EQ(wrong, 0);
}

TEST_F(CaptureOnScreen, WholeScreenAsPngDecodesToThePatternPixelForPixel) {
  const int width = GetSystemMetrics(SM_CXSCREEN), height = GetSystemMetrics(SM_CYSCREEN);
  PatternWindow window({0, 0, width, height}, WS_POPUP, FinePattern);
  window.ShowAndSettle();
  CaptureSettings settings = SettingsInto(dir, true, false);
  settings.FSavePNGFormat = true;
  CaptureAndSave(settings, platform);
  const DecodedPng picture = DecodePngFile(dir / "Screen000.png");
  ASSERT_EQ(picture.width, width);
  ASSERT_EQ(picture.height, height);
  int wrong = 0;
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) {
      const uint8_t* p = &picture.rgb[(size_t(y) * width + x) * 3];
      const uint32_t got = static_cast<uint32_t>(p[0]) << 16 | p[1] << 8 | p[2];
      if (got != FinePattern(x, y) && wrong++ == 0)
        ADD_FAILURE() << "first wrong pixel " << x << "," << y << ": " << std::hex << got;
    }
  EXPECT_EQ(wrong, 0);
}

// The displays the system lists fill the virtual screen's bounds together, and
// the primary one, at the origin, is among them. Under Wine there is one.
TEST_F(CaptureOnScreen, TheDisplaysListedSpanTheVirtualScreen) {
  std::vector<CapturePlatform::Rect> displays;
  ASSERT_TRUE(platform.Displays(displays));
  ASSERT_FALSE(displays.empty());
  CapturePlatform::Rect bounds = displays.front();
  bool primary = false;
  for (const CapturePlatform::Rect& d : displays) {
    bounds = {std::min(bounds.left, d.left), std::min(bounds.top, d.top), std::max(bounds.right, d.right),
              std::max(bounds.bottom, d.bottom)};
    primary = primary || (d.left == 0 && d.top == 0 && d.right == GetSystemMetrics(SM_CXSCREEN) &&
                          d.bottom == GetSystemMetrics(SM_CYSCREEN));
  }
  const CapturePlatform::Rect all = platform.VirtualScreen();
  EXPECT_EQ(bounds.left, all.left);
  EXPECT_EQ(bounds.top, all.top);
  EXPECT_EQ(bounds.right, all.right);
  EXPECT_EQ(bounds.bottom, all.bottom);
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
  CaptureAndSave(settings, platform);
  BmpPicture picture(ReadBytes(dir / "Screen000.bmp"));
  ASSERT_EQ(picture.width, width);
  ASSERT_EQ(picture.height, height);
  std::vector<CapturePlatform::Rect> displays;
  ASSERT_TRUE(platform.Displays(displays));
  auto shown = [&displays](int x, int y) {
    for (const CapturePlatform::Rect& d : displays)
      if (x >= d.left && x < d.right && y >= d.top && y < d.bottom) return true;
    return false;
  };
  int wrong = 0;
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x)
      if (picture.At(x, y) != (shown(left + x, top + y) ? FinePattern(x, y) : 0) && wrong++ == 0)
        ADD_FAILURE() << "first wrong pixel " << x << "," << y;
  EXPECT_EQ(wrong, 0);
}

TEST_F(CaptureOnScreen, WholeScreenAsJpegDecodesToThePatternWithinTheJpegLoss) {
  const int width = GetSystemMetrics(SM_CXSCREEN), height = GetSystemMetrics(SM_CYSCREEN);
  auto pattern = [width, height](int x, int y) { return DetailOnDrift(x, y, width, height); };
  PatternWindow window({0, 0, width, height}, WS_POPUP, pattern);
  window.ShowAndSettle();
  CaptureAndSave(SettingsInto(dir, true, false), platform);
  DecodedPicture picture = DecodeJpeg(ReadBytes(dir / "Screen000.jpg"));
  ASSERT_EQ(picture.width, width);
  ASSERT_EQ(picture.height, height);
  int wrong = 0;
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) {
      const uint8_t* p = picture.At(x, y);
      uint32_t got = static_cast<uint32_t>(p[0]) << 16 | p[1] << 8 | p[2];
      if (!Near(got, pattern(x, y), kDetailOnDriftJpegLoss) && wrong++ == 0)
        ADD_FAILURE() << "first wrong pixel " << x << "," << y << ": " << std::hex << got << " for "
                      << pattern(x, y);
    }
  EXPECT_EQ(wrong, 0);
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
  BmpPicture picture(bmp);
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
    CaptureAndSave(settings, platform);
    SetCursor(shape);
    settings.FCapturePointer = true;
    CaptureAndSave(settings, platform);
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
  };
  // The arrow 32512, the I-beam 32513, the cross 32515 and the hand 32649.
  const Case cases[] = {
      {"the arrow on the screen", 32512, {700, 400}, 0},
      {"the I-beam, which inverts, on the screen", 32513, {640, 300}, 0},
      {"the hand on all screens", 32649, {900, 500}, 2},
      {"the arrow over the window's left edge: only the part over the window", 32512, {195, 200}, 1},
      {"the cross at the bottom-right corner of the screen: the part on it",
       32515,
       {width - 4, height - 3},
       0},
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
    const BmpPicture plain(without), drawn(with);
    const RECT place = PointerRect(shape, c.at);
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
    EXPECT_TRUE(with == WithPointerDrawn(without, shape, place.left - origin.x, place.top - origin.y))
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

TEST(ProgramClipboard, OwnedByTheProgramsWindowWithTheBmpFilesBytes) {
  MessageWindow owner;
  std::unique_ptr<CapturePlatform::Image> picture = DibBitmap24::Create(3, 2);
  for (size_t i = 0; i < picture->StorageSize(); ++i)
    picture->Storage()[i] = static_cast<uint8_t>(i * 11 + 1);
  ASSERT_EQ(PutDibOnClipboard(owner.window.Get(), *picture), CapturePlatform::ClipboardResult::Done);
  EXPECT_EQ(GetClipboardOwner(), owner.window.Get());

  TempDir dir;
  WriteBmpFile(*picture, dir / "picture.bmp");
  const std::vector<uint8_t> bmp = ReadBytes(dir / "picture.bmp");
  ASSERT_TRUE(OpenClipboard(nullptr));
  HANDLE data = GetClipboardData(CF_DIB);
  std::vector<uint8_t> dib;
  if (data) {
    const uint8_t* bytes = static_cast<const uint8_t*>(GlobalLock(data));
    dib.assign(bytes, bytes + std::min<size_t>(GlobalSize(data), bmp.size() - 14));
    GlobalUnlock(data);
  }
  CloseClipboard();
  EXPECT_EQ(dib, std::vector<uint8_t>(bmp.begin() + 14, bmp.end()));
}

// A clipboard viewer of this thread: closing the clipboard sends it the change
// at once, naming the owner while the owner still lives.
class ClipboardViewer {
 public:
  ClipboardViewer() {
    WNDCLASSW windowClass = {};
    windowClass.lpfnWndProc = Procedure;
    windowClass.hInstance = GetModuleHandleW(nullptr);
    windowClass.lpszClassName = L"QuarvelinTestClipboardViewer";
    RegisterClassW(&windowClass);
    window_.Reset(CreateWindowExW(0, windowClass.lpszClassName, L"", WS_POPUP, 0, 0, 0, 0, nullptr, nullptr,
                                  windowClass.hInstance, nullptr));
    next_ = SetClipboardViewer(window_.Get());
    owners().clear();  // joining the chain is told too
  }
  ~ClipboardViewer() { ChangeClipboardChain(window_.Get(), next_); }
  ClipboardViewer(const ClipboardViewer&) = delete;
  ClipboardViewer& operator=(const ClipboardViewer&) = delete;

  // The owner each change named, and the process of its window then.
  static std::vector<std::pair<HWND, DWORD>>& owners() {
    static std::vector<std::pair<HWND, DWORD>> seen;
    return seen;
  }

 private:
  static LRESULT CALLBACK Procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_DRAWCLIPBOARD) {
      const HWND owner = reinterpret_cast<HWND>(wParam);
      DWORD process = 0;
      if (owner) GetWindowThreadProcessId(owner, &process);
      owners().emplace_back(owner, process);
    }
    return DefWindowProcW(window, message, wParam, lParam);
  }
  UniqueWindow window_;
  HWND next_ = nullptr;
};

// The capture platform puts the picture there with a window of this program
// as the owner (Windows refuses the data of a clipboard opened with none).
TEST(ProgramClipboard, ThePlatformsOwnWindowOwnsIt) {
  ClipboardViewer viewer;
  std::unique_ptr<CapturePlatform::Image> picture = DibBitmap24::Create(2, 2);
  Win32CapturePlatform platform;
  ASSERT_EQ(platform.PutOnClipboard(*picture), CapturePlatform::ClipboardResult::Done);
  ASSERT_FALSE(ClipboardViewer::owners().empty()) << "the viewer heard of no change";
  EXPECT_NE(ClipboardViewer::owners().back().first, nullptr);
  EXPECT_EQ(ClipboardViewer::owners().back().second, GetCurrentProcessId());
}

TEST(ProgramClipboard, HeldByAnotherThreadItIsLeftAlone) {
  MessageWindow owner;
  std::unique_ptr<CapturePlatform::Image> picture = DibBitmap24::Create(2, 2);
  enum : int { kNotYet, kHeld, kNotHeld };
  std::atomic<int> holding{kNotYet};
  std::atomic<bool> done{false};
  std::thread holder([&] {
    MessageWindow other;
    // Emptied first, so that no picture is there; told only once it is held again.
    bool held = false;
    if (OpenClipboard(other.window.Get())) {
      const bool emptied = EmptyClipboard() != FALSE;
      CloseClipboard();
      held = emptied && OpenClipboard(other.window.Get());
    }
    holding = held ? kHeld : kNotHeld;
    while (!done) Sleep(5);
    if (held) CloseClipboard();
  });
  while (holding == kNotYet) Sleep(5);
  CapturePlatform::ClipboardResult result = CapturePlatform::ClipboardResult::Failed;
  if (holding == kHeld) result = PutDibOnClipboard(owner.window.Get(), *picture);
  done = true;
  holder.join();
  ASSERT_EQ(holding.load(), kHeld) << "the other thread could not hold the clipboard";
  EXPECT_EQ(result, CapturePlatform::ClipboardResult::Held);
  EXPECT_FALSE(IsClipboardFormatAvailable(CF_DIB));
}

}  // namespace
