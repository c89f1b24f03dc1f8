#include "screen_copy/display_layout.h"

#include <algorithm>
#include <utility>

DisplayLayout ReadDisplays(Screen& screen) {
  std::vector<Rect> listed;
  if (screen.Displays(listed)) {
    std::optional<Rect> outline;
    for (const Rect& display : listed)
      if (!IsEmpty(display)) outline = outline ? Union(*outline, display) : display;
    if (outline) return {*outline, std::move(listed)};
  }
  return {screen.VirtualScreen(), std::nullopt};
}

std::vector<Rect> PlacesIn(const Rect& copied, const std::vector<Rect>& displays) {
  std::vector<Rect> places;
  for (const Rect& display : displays) {
    const Rect shown = Intersection(display, copied);
    if (IsEmpty(shown)) continue;
    places.push_back({shown.left - copied.left, shown.top - copied.top, shown.right - copied.left,
                      shown.bottom - copied.top});
  }
  return places;
}

bool AnyDisplayShows(const Rect& place, const std::vector<Rect>& displays) {
  return std::any_of(displays.begin(), displays.end(),
                     [&place](const Rect& display) { return !IsEmpty(Intersection(display, place)); });
}
