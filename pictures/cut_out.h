#pragma once
// A part of a picture as a picture of its own: the region the user selected,
// cut from the copy of every display taken at the key press.
#include <memory>

#include "base/rect.h"
#include "pictures/bitmap24.h"

// The pixels of `part` (in the picture's own pixels, top-down), exactly. The
// part must hold a pixel and lie inside the picture; raises EIntOverflow when
// the new picture's size cannot be held.
std::unique_ptr<Bitmap24> CutOut(const Bitmap24& picture, const Rect& part);
