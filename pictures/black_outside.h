#pragma once
// Painting a picture black outside a set of rectangles: a copy of the whole
// virtual screen keeps what the displays show, and whatever the copy put where
// no display is (between displays of different sizes or places) becomes black.
#include <cstdint>
#include <vector>

#include "base/rect.h"
#include "pictures/bitmap24.h"

// Every pixel that none of the rectangles (in the picture's own pixels; they may
// reach past it, or be empty) covers becomes black (0, 0, 0); the pixels inside
// any of them, and the rows' padding, are left as they are. With no rectangles
// the whole picture is black.
void PaintBlackOutside(Bitmap24& picture, const std::vector<Rect>& kept);
