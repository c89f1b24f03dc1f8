#include "screen_copy/display_layout.h"

#include <algorithm>
#include <cstdint>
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

namespace {
// How far the point is from the nearest pixel of the display, squared; 0 on it.
// In double: the square of a distance across the whole int32_t range overflows
// int64_t, and the order of distances is all that counts.
double SquaredDistance(const Point& point, const Rect& display) {
  auto along = [](int32_t at, int32_t first, int32_t end) -> int64_t {
    if (at < first) return int64_t{first} - at;
    if (at >= end) return int64_t{at} - (int64_t{end} - 1);
    return 0;
  };
  const double dx = static_cast<double>(along(point.x, display.left, display.right));
  const double dy = static_cast<double>(along(point.y, display.top, display.bottom));
  return dx * dx + dy * dy;
}
}  // namespace

std::optional<Rect> DisplayAt(const Point& point, const std::vector<Rect>& displays) {
  std::optional<Rect> nearest;
  double nearestDistance = 0;
  for (const Rect& display : displays) {
    if (IsEmpty(display)) continue;
    const double distance = SquaredDistance(point, display);
    if (!nearest || distance < nearestDistance) {
      nearest = display;
      nearestDistance = distance;
    }
  }
  return nearest;
}
