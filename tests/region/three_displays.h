#pragma once
// The layout the region's tests select on: three displays of different sizes,
// the primary at 0,0, one to its right and shorter, one to its left at
// negative coordinates and lower, black between; and windows over them,
// topmost first.
#include <vector>

#include "base/rect.h"

namespace three_displays {
inline const Rect kPrimary = {0, 0, 1920, 1080};
inline const Rect kRight = {1920, 0, 3200, 1024};
inline const Rect kLeft = {-1024, 200, 0, 968};
inline const Rect kArea = {-1024, 0, 3200, 1080};
inline const std::vector<Rect> kDisplays = {kPrimary, kRight, kLeft};
inline const Rect kTopWindow = {100, 100, 500, 400};
inline const Rect kLowerWindow = {300, 200, 900, 700};  // partly under the top one
inline const Rect kSpanningWindow = {-500, 300, 200, 600};
inline const std::vector<Rect> kWindows = {kTopWindow, kLowerWindow, kSpanningWindow};
}  // namespace three_displays
