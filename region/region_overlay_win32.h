#pragma once
// The overlay the user selects a region on: a window over every display showing
// the frozen picture.
#include <optional>

#include "region/region_chooser.h"

class RegionOverlay final : public RegionChooser {
 public:
  RegionOverlay();
  std::optional<Rect> Choose(const RegionScene& scene) override;
};
