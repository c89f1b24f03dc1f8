#pragma once
// The displays as Windows keeps them.
#include <windows.h>

#include "base/rect.h"

Rect AsRect(const RECT& r);

// One of the display's rectangles: its whole area (&MONITORINFO::rcMonitor) or
// its work area (&MONITORINFO::rcWork); false when it cannot be had.
bool MonitorRect(HMONITOR monitor, RECT MONITORINFO::*which, Rect& rect);
