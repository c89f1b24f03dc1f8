#pragma once
#include <string>
#include <vector>

#include "screen_copy/dpi_awareness.h"

// The silent run reads the displays in real pixels wherever Windows can give
// them. The configuration window stays system-aware, drawn and scaled by Windows
// as it always was: a per-monitor window would keep its size on a display of
// another scale, and Windows 8.1 and 10 before 1607 have no way to make one
// window system-aware in a per-monitor process. Called first thing at start,
// before the program makes any window.
void SetDpiAwarenessForRun(const std::vector<std::string>& arguments, DpiAwarenessCalls& calls);
