#pragma once
// Painting a picture black outside a set of rectangles: a copy of the whole
// virtual screen keeps what the displays show, and whatever the copy put where
// no display is (between displays of different sizes or places) becomes black.
#include <cstdint>
#include <vector>

#include "pictures/bitmap24.h"

// A rectangle in a picture's own pixels, top-down from its top-left corner;
// right and bottom are not part of it. It may reach past the picture, or be
// empty (right <= left or bottom <= top).
struct PictureRect {
  int32_t left, top, right, bottom;
};

// Every pixel that none of the rectangles covers becomes black (0, 0, 0); the
// pixels inside any of them, and the rows' padding, are left as they are.
// With no rectangles the whole picture is black.
void PaintBlackOutside(Bitmap24& picture, const std::vector<PictureRect>& kept);
