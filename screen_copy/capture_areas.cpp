#include "screen_copy/capture_areas.h"

#include <utility>

#include "screen_copy/display_layout.h"

CaptureArea PrimaryScreenArea(Screen& screen) {
  return {screen.PrimaryDisplay(), std::nullopt};
}

CaptureArea ScreenUnderPointerArea(Screen& screen, MousePointer& pointer) {
  Point position;
  if (!pointer.Position(position)) return PrimaryScreenArea(screen);
  const DisplayLayout layout = ReadDisplays(screen);
  if (!layout.displays) return PrimaryScreenArea(screen);
  const std::optional<Rect> display = DisplayAt(position, *layout.displays);
  // One display, shown whole: nothing in it to paint black.
  return display ? CaptureArea{*display, std::nullopt} : PrimaryScreenArea(screen);
}

CaptureArea AllScreensArea(Screen& screen) {
  DisplayLayout layout = ReadDisplays(screen);
  return {layout.outline, std::move(layout.displays)};
}

std::optional<CaptureArea> ForegroundWindowArea(Screen& screen, DesktopWindows& windows) {
  const SystemHandle window = windows.Foreground();
  if (!window || windows.IsMinimized(window) || windows.IsCloaked(window)) return std::nullopt;
  Rect frame;
  if (!windows.VisibleFrame(window, frame)) return std::nullopt;
  DisplayLayout layout = ReadDisplays(screen);
  Rect place = Intersection(frame, layout.outline);
  Rect workArea;
  if (windows.IsMaximized(window) && windows.WorkAreaOf(window, workArea))
    place = Intersection(place, workArea);
  const bool shown = layout.displays ? AnyDisplayShows(place, *layout.displays) : !IsEmpty(place);
  const bool sized = !IsEmpty(frame);
  if (sized && !shown) return std::nullopt;
  return CaptureArea{place, std::move(layout.displays), true};
}
