#pragma once
// The overlay in the program: a window of its own over every display, with a
// message loop of its own until the user takes a region or cancels.
#include <optional>

#include "region/region_chooser.h"

class RegionOverlay final : public RegionChooser {
 public:
  RegionOverlay();
  // The window is gone when this returns, so nothing of it is in a later copy
  // of the screen. An error raised while it was up is raised here, once it is.
  std::optional<Rect> Choose(const RegionScene& scene) override;
};

// The overlay's window class, for finding its window.
inline constexpr wchar_t kRegionOverlayClass[] = L"QuarvelinRegionOverlay";
