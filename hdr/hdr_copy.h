#pragma once
// The displays with HDR on, as their user sees them, over a standard copy of
// the screen. A standard (GDI) copy of an HDR display reads its desktop through
// a path that does not bring the brightness back down, and comes out
// overexposed: light greys turn white. The desktop's own half-float frame,
// mapped with the display's SDR white level (HdrToSdr), looks like the screen.
#include <cstdint>

#include "base/rect.h"
#include "hdr/hdr_screen.h"
#include "pictures/bitmap24.h"

// How long the frames of all HDR displays are waited for, together. A working
// duplication gives its first frame at once; some give first a frame with no
// picture of the desktop, or frames that only moved the pointer (the busy
// cursor the capture shows moves on its own), and the next with a picture
// comes only once something on the display changes.
inline constexpr uint32_t kHdrFramesWaitMs = 300;

// Over `image`, a standard copy of `copied` (a rectangle of the screen), the
// part each display with HDR on shows, from that display's own frame. Every
// display's duplication is started first, then each one's first frame with a
// picture is waited for, all within one deadline. Every failure for a display
// (no duplication, no frame with a picture in time, a frame not in half floats,
// of another size, or of nothing but zeros, no room) leaves that display's part
// as the standard copy has it: never worse than the copy alone. Raises nothing.
void CopyHdrDisplaysOver(HdrScreen& hdr, const Rect& copied, Bitmap24& image) noexcept;
