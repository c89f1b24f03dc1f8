#include "region/region_overlay_win32.h"

RegionOverlay::RegionOverlay() = default;

// Until the overlay window is built, every selection is cancelled: the program
// builds and a region capture writes nothing.
std::optional<Rect> RegionOverlay::Choose(const RegionScene&) {
  return std::nullopt;
}
