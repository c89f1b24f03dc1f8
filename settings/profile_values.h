#pragma once
// How a settings value stored as text reads as a number or a boolean.
#include <cstdint>
#include <optional>
#include <string>

#include "base/rect.h"

// A signed 32-bit integer: leading blanks, an optional sign, then decimal digits,
// or up to 8 significant hexadecimal digits after "$", "x", "X" or (when more
// follows) "0x"/"0X". Hexadecimal values above 0x7FFFFFFF wrap to negative; a sign
// before a hexadecimal prefix is not allowed. Nothing when the text is anything else.
std::optional<int32_t> ProfileTextToInt(const std::string& text);

// True when the text reads as a non-zero integer; defaultValue when it does not read.
bool ProfileTextToBool(const std::string& text, bool defaultValue);

// A rectangle stored as "left,top,right,bottom", each number as above; nothing
// when the text is anything else or the rectangle holds no pixel.
std::optional<Rect> ProfileTextToRect(const std::string& text);

// The rectangle as ProfileTextToRect reads it back.
std::string RectToProfileText(const Rect& rect);
