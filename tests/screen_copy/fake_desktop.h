#pragma once
// The screen and its windows as a Windows of the test's choice shows them to
// this process: displays of any size, place and scale, one window in front, and
// the process's DPI awareness. The fakes record the calls that acquire, copy and
// release (the plain queries go unrecorded), each can be set to fail, and the
// copy paints what the test can find again in the picture.
#include <algorithm>
#include <climits>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "base/dpi_awareness.h"
#include "base/rect.h"
#include "screen_copy/desktop_windows.h"
#include "screen_copy/screen.h"
#include "screen_copy/screen_copy_errors.h"

using Calls = std::vector<std::string>;

struct FakeDesktop : public DpiAwarenessCalls {
  Calls calls;

  // The screen: its DC, the copy, and the displays.
  ScreenDC screenDC{90};
  std::function<void()> onRelease;  // when the DC is given back
  std::function<void()> onCopy;     // when the pixels are copied
  bool noRoom = false;              // for the picture
  bool copyFails = false;
  // What the copy paints: the top-left pixel red, so the file shows the copy
  // took place; with places, each pixel in the colour of its place on the
  // screen (ScreenColour); with noise, what JPEG cannot make small.
  bool places = false;
  bool noise = false;
  Rect primary = {0, 0, 5, 2};
  Rect virtualScreen = {INT_MIN, INT_MIN, INT_MAX, INT_MAX};
  bool displaysListed = true;
  std::vector<Rect> displays;
  // Displays that change between two readings (a display plugged in, a remote
  // session reconnecting): after each reading of the displays or of the
  // desktop's bounds, the next layout here is the one there is.
  std::vector<std::vector<Rect>> laterDisplays;

  // The window in front.
  WindowHandle foreground{7};
  bool minimized = false;
  bool cloaked = false;
  bool maximized = false;
  bool frameWorks = true;
  Rect frame = {100, 50, 104, 53};
  Rect workArea = {0, 0, 1000, 800};
  bool frameFromWindowManager = true;  // else the window's own rectangle, which is scaled
  // The other windows on the desktop: the top-level ones topmost first (the
  // window in front among them or not), the frames of those that are not the
  // one in front, and which of them are minimised.
  std::vector<WindowHandle> topLevel;
  std::map<WindowHandle, Rect> frames;
  std::vector<WindowHandle> minimizedWindows;

  // Mixed scaling. Windows 8.1 and later give a process that is not per-monitor
  // aware every size and place on a display of another scale than the primary
  // one scaled, from that display's top-left corner; the screen DC and the
  // window manager's frame stay in real pixels. Windows 7 (and 8) have one scale.
  enum class Windows { Seven, EightOne, Ten1607, Ten1703 };
  Windows windows = Windows::Ten1703;
  std::vector<int> scales;  // each display's scale, in percent of the primary one's; empty: all alike
  std::string awareness = "unaware";

  // Each call succeeds where that Windows has it, and only while the process's
  // awareness is not set yet.
  bool SetProcessPerMonitorV2() override {
    return SetAwareness("per-monitor v2 awareness", windows >= Windows::Ten1703, "per-monitor");
  }
  bool SetProcessPerMonitor() override {
    return SetAwareness("per-monitor awareness", windows >= Windows::EightOne, "per-monitor");
  }
  bool SetProcessSystemAware() override { return SetAwareness("system awareness", true, "system"); }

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
  std::vector<Rect> SeenDisplays() const {
    std::vector<Rect> seen;
    for (const Rect& d : displays) seen.push_back(Seen(d));
    return seen;
  }
  static Rect BoundsOf(const std::vector<Rect>& rects) {
    Rect bounds = rects.front();
    for (const Rect& r : rects) bounds = Union(bounds, r);
    return bounds;
  }
  void NextReading() {
    if (laterDisplays.empty()) return;
    displays = laterDisplays.front();
    laterDisplays.erase(laterDisplays.begin());
    virtualScreen = BoundsOf(displays);
  }

 private:
  bool SetAwareness(const std::string& call, bool exists, const std::string& result) {
    calls.push_back(call);
    if (!exists || awareness != "unaware") return false;
    awareness = result;
    return true;
  }
};

// What the screen shows at (x, y), as 0x00RRGGBB: never black, and different
// for every place of a small screen.
inline uint32_t ScreenColour(int32_t x, int32_t y) {
  const uint32_t column = static_cast<uint32_t>(x + 100) & 255, row = static_cast<uint32_t>(y + 100) & 255;
  return 0x400000u | column << 8 | row;
}

// A picture in memory with no surface of its own.
class MemoryBitmap : public SurfaceBitmap {
 public:
  using SurfaceBitmap::SurfaceBitmap;
  SurfaceHandle Surface() const override { return {}; }
};

class FakeScreen : public Screen {
 public:
  explicit FakeScreen(FakeDesktop& desktop) : desktop_(desktop) {}

  ScreenDC AcquireScreenDC() override {
    desktop_.calls.push_back("screen dc");
    return desktop_.screenDC;
  }
  void ReleaseScreenDC(ScreenDC released) override {
    desktop_.calls.push_back("release " + std::to_string(released.value));
    if (desktop_.onRelease) desktop_.onRelease();
  }
  Rect PrimaryDisplay() override { return desktop_.Seen(desktop_.primary); }
  Rect VirtualScreen() override {
    const Rect bounds =
        desktop_.scales.empty() ? desktop_.virtualScreen : FakeDesktop::BoundsOf(desktop_.SeenDisplays());
    desktop_.NextReading();
    return bounds;
  }
  bool Displays(std::vector<Rect>& list) override {
    list = desktop_.SeenDisplays();
    desktop_.NextReading();
    return desktop_.displaysListed;
  }
  std::unique_ptr<SurfaceBitmap> CreateImage(int32_t width, int32_t height) override {
    desktop_.calls.push_back("image " + std::to_string(width) + "x" + std::to_string(height));
    if (desktop_.noRoom) throw EOutOfResources(messages::kOutOfResources);
    return std::make_unique<MemoryBitmap>(width, height);
  }
  void CopyPixels(ScreenDC from, int32_t left, int32_t top, SurfaceBitmap& image) override {
    desktop_.calls.push_back("copy from " + std::to_string(from.value) + " at " + std::to_string(left) + "," +
                             std::to_string(top));
    if (desktop_.onCopy) desktop_.onCopy();
    if (desktop_.copyFails) throw EOSError("the copy failed");
    Paint(image, 0, 0, 0xFF0000);
    uint32_t seed = 1;
    for (int32_t y = 0; desktop_.noise && y < image.Height(); ++y)
      for (int32_t x = 0; x < image.Width() * 3; ++x) {
        seed = seed * 1664525 + 1013904223;
        image.Pixel(0, y)[x] = static_cast<uint8_t>(seed >> 24);
      }
    for (int32_t y = 0; desktop_.places && y < image.Height(); ++y)
      for (int32_t x = 0; x < image.Width(); ++x) Paint(image, x, y, ScreenColour(left + x, top + y));
  }

  static void Paint(Bitmap24& image, int32_t x, int32_t y, uint32_t colour) {
    uint8_t* p = image.Pixel(x, y);
    p[0] = static_cast<uint8_t>(colour);
    p[1] = static_cast<uint8_t>(colour >> 8);
    p[2] = static_cast<uint8_t>(colour >> 16);
  }

 private:
  FakeDesktop& desktop_;
};

class FakeWindows : public DesktopWindows {
 public:
  explicit FakeWindows(FakeDesktop& desktop) : desktop_(desktop) {}

  WindowHandle Foreground() override {
    desktop_.calls.push_back("foreground");
    return desktop_.foreground;
  }
  std::vector<WindowHandle> TopLevelWindows() override {
    desktop_.calls.push_back("windows");
    return desktop_.topLevel;
  }
  bool IsMinimized(WindowHandle window) override {
    if (window == desktop_.foreground) return desktop_.minimized;
    const auto& minimized = desktop_.minimizedWindows;
    return std::find(minimized.begin(), minimized.end(), window) != minimized.end();
  }
  bool IsCloaked(WindowHandle) override { return desktop_.cloaked; }
  bool IsMaximized(WindowHandle) override { return desktop_.maximized; }
  bool VisibleFrame(WindowHandle window, Rect& r) override {
    desktop_.calls.push_back("frame " + std::to_string(window.value));
    const auto other = desktop_.frames.find(window);
    if (window != desktop_.foreground && other != desktop_.frames.end()) {
      r = other->second;
      return true;
    }
    r = desktop_.frameFromWindowManager ? desktop_.frame : desktop_.Seen(desktop_.frame);
    return desktop_.frameWorks;
  }
  bool WorkAreaOf(WindowHandle, Rect& r) override {
    r = desktop_.Seen(desktop_.workArea);
    return true;
  }

 private:
  FakeDesktop& desktop_;
};
