#include "screen_copy/capture_areas.h"

#include <utility>

#include "screen_copy/display_layout.h"

namespace {
// The one display there is: every display listed with a size has the same
// rectangle. None when there are more, or none.
std::optional<Rect> SoleDisplay(const std::vector<Rect>& displays) {
  std::optional<Rect> sole;
  for (const Rect& display : displays) {
    if (IsEmpty(display)) continue;
    if (sole && (display.left != sole->left || display.top != sole->top || display.right != sole->right ||
                 display.bottom != sole->bottom))
      return std::nullopt;
    sole = display;
  }
  return sole;
}

// The part of the screen a window capture takes of the window; none when there
// is none to take: minimised or cloaked (it shows nothing), its frame unknown,
// or of some size and on no display.
std::optional<Rect> WindowPlace(WindowHandle window, const DisplayLayout& layout, DesktopWindows& windows) {
  if (windows.IsMinimized(window) || windows.IsCloaked(window)) return std::nullopt;
  Rect frame;
  if (!windows.VisibleFrame(window, frame)) return std::nullopt;
  Rect place = Intersection(frame, layout.outline);
  Rect workArea;
  if (windows.IsMaximized(window) && windows.WorkAreaOf(window, workArea))
    place = Intersection(place, workArea);
  const bool shown = layout.displays ? AnyDisplayShows(place, *layout.displays) : !IsEmpty(place);
  const bool sized = !IsEmpty(frame);
  if (sized && !shown) return std::nullopt;
  return place;
}
}  // namespace

CaptureArea PrimaryScreenArea(Screen& screen) {
  return {screen.PrimaryDisplay(), std::nullopt};
}

CaptureArea ScreenUnderPointerArea(Screen& screen, MousePointer& pointer) {
  const DisplayLayout layout = ReadDisplays(screen);
  if (!layout.displays) return PrimaryScreenArea(screen);
  // With one display (or several that show the same) it is under the pointer
  // wherever that is, and the pointer is not read: its first reading in a
  // process can cost far more than the rest (under Wine some 9 ms, the thread's
  // own connection to the X server).
  if (const std::optional<Rect> sole = SoleDisplay(*layout.displays)) return {*sole, std::nullopt};
  Point position;
  if (!pointer.Position(position)) return PrimaryScreenArea(screen);
  const std::optional<Rect> display = DisplayAt(position, *layout.displays);
  // One display, shown whole: nothing in it to paint black.
  return display ? CaptureArea{*display, std::nullopt} : PrimaryScreenArea(screen);
}

CaptureArea AllScreensArea(Screen& screen) {
  DisplayLayout layout = ReadDisplays(screen);
  return {layout.outline, std::move(layout.displays)};
}

std::optional<CaptureArea> ForegroundWindowArea(Screen& screen, DesktopWindows& windows) {
  const WindowHandle window = windows.Foreground();
  if (!window) return std::nullopt;
  DisplayLayout layout = ReadDisplays(screen);
  const std::optional<Rect> place = WindowPlace(window, layout, windows);
  if (!place) return std::nullopt;
  return CaptureArea{*place, std::move(layout.displays), true};
}

std::vector<Rect> RegionWindowAreas(Screen& screen, DesktopWindows& windows) {
  const DisplayLayout layout = ReadDisplays(screen);
  std::vector<Rect> areas;
  for (WindowHandle window : windows.TopLevelWindows()) {
    const std::optional<Rect> place = WindowPlace(window, layout, windows);
    if (place && !IsEmpty(*place)) areas.push_back(*place);
  }
  return areas;
}

std::optional<CaptureArea> KeptRegionArea(Screen& screen, const Rect& region) {
  DisplayLayout layout = ReadDisplays(screen);
  const Rect place = Intersection(region, layout.outline);
  const bool shown = layout.displays ? AnyDisplayShows(place, *layout.displays) : !IsEmpty(place);
  if (!shown) return std::nullopt;
  return CaptureArea{place, std::move(layout.displays)};
}
