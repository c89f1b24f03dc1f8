#pragma once
// What part of the screen each kind of capture copies, read from the screen and
// its windows. A new kind of capture is a new function here.
#include <optional>
#include <vector>

#include "base/rect.h"
#include "screen_copy/desktop_windows.h"
#include "screen_copy/mouse_pointer.h"
#include "screen_copy/screen.h"

struct CaptureArea {
  Rect place;  // on the screen
  // The displays, for painting black what none of them shows once the place is
  // copied; none: the copy is kept whole.
  std::optional<std::vector<Rect>> displays;
  // A window of no size keeps its empty picture; a screen of no size is no
  // screen to copy.
  bool mayBeEmpty = false;
};

// The primary display, from its top-left corner.
CaptureArea PrimaryScreenArea(Screen& screen);

// The display the mouse pointer is on, whole, from its top-left corner; a
// pointer between displays takes the nearest one. Where the pointer's place or
// the displays cannot be had, the primary display, as the screen is taken. The
// pointer is read only where there is more than one display.
CaptureArea ScreenUnderPointerArea(Screen& screen, MousePointer& pointer);

// Every display: the rectangle that holds them all, copied at once so that
// every pixel is from the same moment.
CaptureArea AllScreensArea(Screen& screen);

// The foreground window as the user sees it, copied from the screen: what a
// window draws with the GPU is on the screen but not in its own DC. Only what
// is on a display can be copied, and a maximised window only from the work
// area it fills, which its frame overhangs (by 8 pixels or so for programs
// that draw their own frame): the rest would be the taskbar or the next
// display. None when there is no window to copy: none in front, one minimised
// or cloaked (it shows nothing), one whose frame cannot be had, and one of some
// size that no display shows.
std::optional<CaptureArea> ForegroundWindowArea(Screen& screen, DesktopWindows& windows);

// Every window on the desktop that a window capture would take, as it would
// take it, topmost first; those of no size left out: what a click on the
// region's overlay takes.
std::vector<Rect> RegionWindowAreas(Screen& screen, DesktopWindows& windows);

// A region kept from an earlier capture, as far as the displays' bounds reach
// now, with the displays for the black where none is; none when no display
// shows any pixel of it (a display unplugged since).
std::optional<CaptureArea> KeptRegionArea(Screen& screen, const Rect& region);
