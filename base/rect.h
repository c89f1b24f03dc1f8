#pragma once
// A rectangle of pixels: of the screen, in its coordinates, or of a picture,
// top-down from its top-left corner. Right and bottom are not part of it.
#include <cstdint>

struct Rect {
  int32_t left, top, right, bottom;
};

// A pixel of the screen, in its coordinates.
struct Point {
  int32_t x, y;
};

// No pixel in it: right <= left or bottom <= top.
bool IsEmpty(const Rect& r);
// The pixels in both; an empty rectangle (never one turned inside out) when
// they do not meet.
Rect Intersection(const Rect& a, const Rect& b);
// The smallest rectangle that holds both.
Rect Union(const Rect& a, const Rect& b);
