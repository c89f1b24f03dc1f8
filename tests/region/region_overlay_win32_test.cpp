// The overlay on the private X display, over a picture painted with a known
// pattern, driven by real input from a second thread while the test's own
// thread runs Choose; what it returns, what the screen shows while it is up,
// and that nothing of it is left after.
#include "region/region_overlay_win32.h"

#include <gtest/gtest.h>
#include <windows.h>

#include <atomic>
#include <functional>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "base/errors.h"
#include "base/handles_win32.h"
#include "region/overlay_picture.h"
#include "screen_copy/desktop_windows_win32.h"
#include "tests/support/rect_text.h"
#include "tests/support/screen_pixels.h"
#include "tests/support/send_input.h"
#include "tests/support/test_patterns.h"
#include "tests/support/time_scale.h"

namespace {

bool WaitFor(const std::function<bool()>& condition, DWORD timeoutMs = 5000) {
  const DWORD start = GetTickCount();
  while (!condition()) {
    if (GetTickCount() - start > ScaledMs(timeoutMs)) return false;
    Sleep(15);
  }
  return true;
}

uint32_t DimmedColour(uint32_t c) {
  return static_cast<uint32_t>(Dimmed(c >> 16 & 255)) << 16 |
         static_cast<uint32_t>(Dimmed(c >> 8 & 255)) << 8 | Dimmed(c & 255);
}

// The scene: the virtual screen painted with FinePattern, its displays, and
// two windows that are only rectangles (nothing real lies under them).
struct Scene {
  const Rect area = VirtualScreenRect();
  Bitmap24 picture{area.right - area.left, area.bottom - area.top};
  std::vector<Rect> displays;
  const Rect topWindow = {area.left + 200, area.top + 150, area.left + 700, area.top + 500};
  const Rect lowerWindow = {area.left + 600, area.top + 400, area.left + 1100, area.top + 800};
  RegionScene scene{picture, area, {}, {topWindow, lowerWindow}};

  Scene() {
    displays = DisplayRects();
    scene.displays = displays;
    for (int32_t y = 0; y < picture.Height(); ++y)
      for (int32_t x = 0; x < picture.Width(); ++x) {
        const uint32_t c = Frozen({x + area.left, y + area.top});
        uint8_t* p = picture.Pixel(x, y);
        p[0] = c & 255;
        p[1] = c >> 8 & 255;
        p[2] = c >> 16 & 255;
      }
  }
  uint32_t Frozen(Point p) const { return FinePattern(p.x - area.left, p.y - area.top); }
  // Whether the screen shows the overlay's dimmed picture around this place.
  bool ShowsDimmed(Point at) const {
    const Rect r = {at.x, at.y, at.x + 24, at.y + 24};
    const std::vector<uint32_t> pixels = ScreenPixels(r);
    for (int32_t y = 0; y < 24; ++y)
      for (int32_t x = 0; x < 24; ++x)
        if (pixels[y * 24 + x] != DimmedColour(Frozen({r.left + x, r.top + y}))) return false;
    return true;
  }
  Point At(int32_t x, int32_t y) const { return {area.left + x, area.top + y}; }
};

HWND OverlayWindowUp() {
  HWND window = FindWindowW(kRegionOverlayClass, nullptr);
  return window && IsWindowVisible(window) ? window : nullptr;
}

// What the second thread does while the overlay is up: it waits for the
// overlay to show the dimmed picture, runs the case's input, and should
// Choose still not have returned long after, closes the overlay.
class Driver {
 public:
  Driver(const Scene& scene, std::function<void()> input) : scene_(scene), input_(std::move(input)) {
    thread_ = std::thread([this] { Run(); });
  }
  ~Driver() { Finish(); }
  // Choose has returned; waits for the thread.
  void Finish() {
    returned_ = true;
    if (thread_.joinable()) thread_.join();
  }
  bool sawOverlay = false;
  bool closedByWatchdog = false;

 private:
  void Run() {
    // Away from the windows and the corner where the magnifier goes.
    sawOverlay = WaitFor([&] {
                   return returned_ || (OverlayWindowUp() && scene_.ShowsDimmed(scene_.At(1200, 40)));
                 }) &&
                 !returned_;
    if (sawOverlay) input_();
    if (!WaitFor([&] { return returned_.load(); }, 10000)) {
      closedByWatchdog = true;
      PostMessageW(FindWindowW(kRegionOverlayClass, nullptr), WM_CLOSE, 0, 0);
    }
  }
  const Scene& scene_;
  std::function<void()> input_;
  std::atomic<bool> returned_{false};
  std::thread thread_;
};

// Each event on its own, with time for the overlay to take it.
void Step(std::vector<INPUT> inputs) {
  Send(std::move(inputs));
  Sleep(ScaledMs(40));
}
void MoveTo(Point p) {
  Step({MouseMoveInput({p.x, p.y})});
}
void Button(DWORD flags) {
  Step({MouseInput(flags)});
}
void Key(WORD key, unsigned modifiers = 0) {
  PressKey(key, modifiers);
  Sleep(ScaledMs(40));
}

struct VisibleWindows {
  DWORD process = GetCurrentProcessId();
  int count = 0;
};
BOOL CALLBACK CountVisibleWindow(HWND window, LPARAM found) {
  auto* windows = reinterpret_cast<VisibleWindows*>(found);
  DWORD process = 0;
  GetWindowThreadProcessId(window, &process);
  if (process == windows->process && IsWindowVisible(window)) ++windows->count;
  return TRUE;
}

// The window's awareness as Windows 10 1607 and later (and Wine) tell it:
// 2 for per-monitor; nothing where this system cannot say.
std::optional<int> WindowDpiAwareness(HWND window) {
  HMODULE user32 = GetModuleHandleW(L"user32.dll");
  using ContextOf = HANDLE(WINAPI*)(HWND);
  using AwarenessOf = int(WINAPI*)(HANDLE);
  const auto contextOf = reinterpret_cast<ContextOf>(
      reinterpret_cast<void*>(GetProcAddress(user32, "GetWindowDpiAwarenessContext")));
  const auto awarenessOf = reinterpret_cast<AwarenessOf>(
      reinterpret_cast<void*>(GetProcAddress(user32, "GetAwarenessFromDpiAwarenessContext")));
  if (!contextOf || !awarenessOf) return std::nullopt;
  return awarenessOf(contextOf(window));
}

std::string Outcome(const std::optional<Rect>& taken) {
  return taken ? RectText(*taken) : "nothing";
}

// The pointer is put where the input begins before the overlay shows: the
// window's arrival under the pointer is an input of its own, which may be
// handled after the first move the driver sends. And the screen is clear of
// the last overlay first, so that the driver waits for this one's paint.
std::string Chosen(const Scene& s, Point start, std::function<void()> input) {
  SetCursorPos(start.x, start.y);
  EXPECT_TRUE(WaitFor([&] { return !s.ShowsDimmed(s.At(1200, 40)); })) << "the last overlay stayed";
  RegionOverlay overlay;
  std::optional<Rect> taken;
  {
    Driver driver(s, std::move(input));
    taken = overlay.Choose(s.scene);
    driver.Finish();
    EXPECT_TRUE(driver.sawOverlay) << "the overlay never showed the dimmed picture";
    EXPECT_FALSE(driver.closedByWatchdog) << "the input did not end the overlay";
  }
  // Gone with its window class, and no window of the process left on the screen.
  EXPECT_EQ(FindWindowW(kRegionOverlayClass, nullptr), nullptr);
  VisibleWindows windows;
  EnumWindows(&CountVisibleWindow, reinterpret_cast<LPARAM>(&windows));
  EXPECT_EQ(windows.count, 0);
  return Outcome(taken);
}

TEST(RegionOverlayWin32, ReturnsWhatTheUserTook) {
  Scene s;
  const Point a = s.At(300, 620), b = s.At(520, 760);  // under no window
  const Rect display = DisplayAt(a, s.displays);
  struct Case {
    const char* what;
    Point start;  // where the pointer is as the overlay shows
    std::function<void()> input;
    std::string outcome;
  };
  const Case cases[] = {
      {"a drag down and right", a,
       [&] {
         MoveTo(a);
         Button(MOUSEEVENTF_LEFTDOWN);
         MoveTo(s.At(400, 700));
         MoveTo(b);
         Button(MOUSEEVENTF_LEFTUP);
       },
       RectText({a.x, a.y, b.x + 1, b.y + 1})},
      {"a drag up and left", b,
       [&] {
         MoveTo(b);
         Button(MOUSEEVENTF_LEFTDOWN);
         MoveTo(s.At(400, 700));
         MoveTo(a);
         Button(MOUSEEVENTF_LEFTUP);
       },
       RectText({a.x, a.y, b.x + 1, b.y + 1})},
      {"a click on a window, where the one above does not cover it", s.At(1000, 700),
       [&] {
         MoveTo(s.At(1000, 700));
         Button(MOUSEEVENTF_LEFTDOWN);
         Button(MOUSEEVENTF_LEFTUP);
       },
       RectText(s.lowerWindow)},
      {"a click on the top window over the lower one", s.At(650, 450),
       [&] {
         MoveTo(s.At(650, 450));
         Button(MOUSEEVENTF_LEFTDOWN);
         Button(MOUSEEVENTF_LEFTUP);
       },
       RectText(s.topWindow)},
      {"Esc", a, [&] { Key(VK_ESCAPE); }, "nothing"},
      {"Alt+F4", a, [&] { Key(VK_F4, kAlt); }, "nothing"},
      {"Esc while dragging", a,
       [&] {
         MoveTo(a);
         Button(MOUSEEVENTF_LEFTDOWN);
         MoveTo(b);
         Key(VK_ESCAPE);
         Button(MOUSEEVENTF_LEFTUP);
       },
       "nothing"},
      {"the right button", a,
       [&] {
         MoveTo(a);
         Button(MOUSEEVENTF_RIGHTDOWN);
         Button(MOUSEEVENTF_RIGHTUP);
       },
       "nothing"},
      {"Enter with no selection takes the display", a,
       [&] {
         MoveTo(a);
         Key(VK_RETURN);
       },
       RectText(display)},
      {"Enter while dragging takes the selection", a,
       [&] {
         MoveTo(a);
         Button(MOUSEEVENTF_LEFTDOWN);
         MoveTo(b);
         Key(VK_RETURN);
         Button(MOUSEEVENTF_LEFTUP);
       },
       RectText({a.x, a.y, b.x + 1, b.y + 1})},
      {"keyboard only: arrows, Shift+arrows, Space, Enter", a,
       [&] {
         MoveTo(a);
         Key(VK_RIGHT);
         Key(VK_RIGHT);
         Key(VK_DOWN, kShift);
         Key(VK_SPACE);
         Key(VK_RIGHT, kShift);
         Key(VK_RIGHT, kShift);
         Key(VK_DOWN);
         Key(VK_LEFT);
         Key(VK_RETURN);
       },
       RectText({a.x + 2, a.y + 10, a.x + 2 + 20, a.y + 10 + 2})},
  };
  for (const Case& c : cases) EXPECT_EQ(Chosen(s, c.start, c.input), c.outcome) << c.what;
}

// While a selection is being dragged: outside it the frozen picture dimmed,
// inside exactly its pixels; the window over the whole screen, in front,
// without a taskbar button.
TEST(RegionOverlayWin32, ShowsTheFrozenPictureDimmedAndTheSelectionAsItWas) {
  Scene s;
  const Point a = s.At(300, 300), b = s.At(799, 599);
  const Rect selection = {a.x, a.y, b.x + 1, b.y + 1};
  std::vector<uint32_t> inside, outside;
  bool selectionShown = false;
  LONG_PTR exStyle = 0;
  ULONG_PTR cursor = 0;
  std::optional<int> awareness;
  RECT windowRect = {};
  HWND window = nullptr, foreground = nullptr;
  const Rect outsidePart = {s.area.left + 900, s.area.top + 100, s.area.left + 1400, s.area.top + 300};
  EXPECT_EQ(Chosen(s, a,
                   [&] {
                     window = OverlayWindowUp();
                     foreground = GetForegroundWindow();
                     exStyle = GetWindowLongPtrW(window, GWL_EXSTYLE);
                     cursor = GetClassLongPtrW(window, GCLP_HCURSOR);
                     awareness = WindowDpiAwareness(window);
                     GetWindowRect(window, &windowRect);
                     MoveTo(a);
                     Button(MOUSEEVENTF_LEFTDOWN);
                     MoveTo(s.At(500, 500));
                     MoveTo(b);
                     selectionShown = WaitFor([&] {
                       const std::vector<uint32_t> corner = ScreenPixels({a.x, a.y, a.x + 1, a.y + 1});
                       return corner[0] == s.Frozen(a);
                     });
                     inside = ScreenPixels(selection);
                     outside = ScreenPixels(outsidePart);
                     Key(VK_ESCAPE);
                     Button(MOUSEEVENTF_LEFTUP);
                   }),
            "nothing");
  EXPECT_TRUE(selectionShown);
  EXPECT_EQ(foreground, window);
  EXPECT_TRUE(exStyle & WS_EX_TOPMOST);
  EXPECT_TRUE(exStyle & WS_EX_TOOLWINDOW) << "no taskbar button";
  EXPECT_FALSE(exStyle & WS_EX_APPWINDOW);
  EXPECT_EQ(cursor, reinterpret_cast<ULONG_PTR>(LoadCursorW(nullptr, MAKEINTRESOURCEW(32515))))
      << "a crosshair";
  // The test's own thread is unaware of scales; the overlay's window is per-monitor aware all the same.
  if (awareness) {
    EXPECT_EQ(*awareness, 2);
  }
  EXPECT_EQ(RectText({windowRect.left, windowRect.top, windowRect.right, windowRect.bottom}),
            RectText(s.area));
  // The magnifier lies beside b, outside the selection and the part read.
  const int32_t width = selection.right - selection.left;
  int wrongInside = 0, wrongOutside = 0;
  for (size_t i = 0; i < inside.size(); ++i)
    wrongInside += inside[i] != s.Frozen({selection.left + static_cast<int32_t>(i % width),
                                          selection.top + static_cast<int32_t>(i / width)});
  const int32_t outsideWidth = outsidePart.right - outsidePart.left;
  for (size_t i = 0; i < outside.size(); ++i)
    wrongOutside +=
        outside[i] != DimmedColour(s.Frozen({outsidePart.left + static_cast<int32_t>(i % outsideWidth),
                                             outsidePart.top + static_cast<int32_t>(i / outsideWidth)}));
  EXPECT_EQ(wrongInside, 0) << "of " << inside.size() << " selected pixels";
  EXPECT_EQ(wrongOutside, 0) << "of " << outside.size() << " pixels outside";
  // Nothing of the overlay stays on the screen.
  EXPECT_TRUE(WaitFor([&] { return !s.ShowsDimmed(s.At(1200, 40)); }));
}

// Prepared while the screen is copied, the overlay's window is made but shows
// nothing: it is not visible, not among the windows listed for a click to
// take, and the screen is as it was. Chosen on, that window shows the picture;
// never chosen on, it is gone with the overlay.
TEST(RegionOverlayWin32, APreparedOverlayShowsNothingUntilChosenOn) {
  Scene s;
  const Rect strip = {s.area.left, s.area.top + 100, s.area.right, s.area.top + 140};
  const std::vector<uint32_t> before = ScreenPixels(strip);
  const auto prepared = [] { return FindWindowW(kRegionOverlayClass, nullptr); };
  {
    RegionOverlay overlay;
    overlay.Prepare(s.area);
    ASSERT_TRUE(WaitFor([&] { return prepared() != nullptr; })) << "no window made";
    const HWND window = prepared();
    Sleep(ScaledMs(200));  // time to show, were it to
    EXPECT_FALSE(IsWindowVisible(window));
    VisibleWindows visible;
    EnumWindows(&CountVisibleWindow, reinterpret_cast<LPARAM>(&visible));
    EXPECT_EQ(visible.count, 0);
    Win32DesktopWindows desktop;
    for (WindowHandle listed : desktop.TopLevelWindows()) EXPECT_NE(listed.As<HWND>(), window);
    EXPECT_EQ(ScreenPixels(strip), before);

    HWND shown = nullptr;
    Driver driver(s, [&] {
      shown = OverlayWindowUp();
      Key(VK_ESCAPE);
    });
    EXPECT_FALSE(overlay.Choose(s.scene).has_value());
    driver.Finish();
    EXPECT_TRUE(driver.sawOverlay);
    EXPECT_EQ(shown, window) << "a second window made";
    EXPECT_EQ(prepared(), nullptr);
  }
  {
    RegionOverlay overlay;
    overlay.Prepare(s.area);
    ASSERT_TRUE(WaitFor([&] { return prepared() != nullptr; }));
  }
  EXPECT_EQ(prepared(), nullptr) << "a prepared overlay never chosen on outlived it";
}

// The picture is read where the area says: one of another size is refused
// before anything is shown.
TEST(RegionOverlayWin32, APictureOfAnotherSizeThanTheAreaIsRefused) {
  Scene s;
  Bitmap24 small(10, 10);
  const RegionScene scene{small, s.area, s.displays, {}};
  RegionOverlay overlay;
  Driver driver(s, [] {});  // closes an overlay that should not have shown
  EXPECT_THROW(overlay.Choose(scene), ERangeError);
  driver.Finish();
  EXPECT_FALSE(driver.sawOverlay);
  EXPECT_EQ(FindWindowW(kRegionOverlayClass, nullptr), nullptr);
}

struct DeleteRegion {
  void operator()(HRGN region) const { DeleteObject(region); }
};
using UniqueRegion = UniqueHandle<HRGN, DeleteRegion>;

// A failure inside the window's handlers (here the system out of GDI objects
// as the overlay repaints) ends its loop and comes out of Choose once the
// window is gone, to reach the program's error report.
TEST(RegionOverlayWin32, AFailureWhileUpComesOutOfChoose) {
  Scene s;
  RegionOverlay overlay;
  std::vector<UniqueRegion> taken;
  Driver driver(s, [&] {
    for (int i = 0; i < 200000; ++i) {
      HRGN region = CreateRectRgn(0, 0, 1, 1);
      if (!region) break;
      taken.emplace_back(region);
    }
    MoveTo(s.At(300, 300));
    MoveTo(s.At(340, 320));
  });
  EXPECT_THROW(overlay.Choose(s.scene), Exception);
  driver.Finish();
  taken.clear();
  EXPECT_TRUE(driver.sawOverlay);
  EXPECT_FALSE(driver.closedByWatchdog);
  EXPECT_EQ(FindWindowW(kRegionOverlayClass, nullptr), nullptr);
}

}  // namespace
