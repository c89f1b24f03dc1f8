#pragma once
// What the screen shows now, read from the screen's DC, and where its displays
// are, for tests (and benchmarks) of what a window of the program puts there.
#include <cstdint>
#include <vector>

#include "base/rect.h"

// The pixels of r on the virtual screen as 0x00RRGGBB, top row first.
std::vector<uint32_t> ScreenPixels(const Rect& r);

// The bounds of every display together, as the system keeps them.
Rect VirtualScreenRect();
// Each display's whole rectangle, as the system lists them.
std::vector<Rect> DisplayRects();
