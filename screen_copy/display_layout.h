#pragma once
// Where the displays are, for one capture: read once, the places they take in a
// copy of part of the screen, and whether any of them shows a given part.
#include <optional>
#include <vector>

#include "base/rect.h"
#include "screen_copy/screen.h"

// The displays as one reading of them gives them: the rectangle that holds
// them all, and each one's rectangle. Read apart, the two could disagree when a
// display comes or goes in between, and the stale outline then meets no
// display at all. Displays that cannot be listed (or none of any size) give the
// system's bounds of the desktop, and no list: the copy is then kept whole, as
// painting could only guess, and a wrong guess blacks out a display's real
// pixels, where the worst without it is whatever the copy put between displays.
struct DisplayLayout {
  Rect outline;
  std::optional<std::vector<Rect>> displays;
};

DisplayLayout ReadDisplays(Screen& screen);

// The part of `copied` (a rectangle of the screen) that each display shows, in
// the picture's own pixels; none when no display shows any of it. The copy's
// size must fit an int32_t (the capture counts it first): then no place can
// overflow.
std::vector<Rect> PlacesIn(const Rect& copied, const std::vector<Rect>& displays);

bool AnyDisplayShows(const Rect& place, const std::vector<Rect>& displays);

// The display that shows the point (each display's right and bottom edges are
// past it); a point that none shows, between displays of different sizes or
// places, takes the nearest one, and of two as near the first listed. None when
// no display has a size.
std::optional<Rect> DisplayAt(const Point& point, const std::vector<Rect>& displays);
