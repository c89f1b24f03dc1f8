#pragma once
// The displays with HDR on, as their user sees them, over a standard copy of
// the screen. A standard (GDI) copy of an HDR display reads its desktop through
// a path that does not bring the brightness back down, and comes out washed
// out; the desktop's own half-float frame, mapped with the display's SDR white
// level (HdrToSdr), looks like the screen.
#include <cstdint>

#include "base/rect.h"
#include "hdr/hdr_screen.h"
#include "pictures/bitmap24.h"

// How long a display's first frame is waited for. The first frame comes at
// once on a working duplication; on some systems it brings no picture of the
// desktop, and the next one comes only once something on the display changes,
// so that one is waited for a little and then given up.
inline constexpr uint32_t kFirstHdrFrameWaitMs = 500;
inline constexpr uint32_t kNextHdrFrameWaitMs = 250;

// Over `image`, a standard copy of `copied` (a rectangle of the screen), the
// part each display with HDR on shows, from that display's own frame. Every
// failure for a display (no duplication, no frame in time, a frame of another
// size or turned, no room) leaves that display's part as the standard copy
// has it: never worse than the copy alone. Raises nothing.
void CopyHdrDisplaysOver(HdrScreen& hdr, const Rect& copied, Bitmap24& image) noexcept;
