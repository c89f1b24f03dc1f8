#pragma once
// Placing controls designed at 96 pixels per inch and a 12-pixel text height on
// a screen and a font that may differ.
struct Bounds {
  int left, top, width, height;
  bool operator==(const Bounds& other) const {
    return left == other.left && top == other.top && width == other.width && height == other.height;
  }
};

// The font height for the screen's pixels per inch (designed for 96).
int ScaleFontHeight(int designedHeight, int pixelsPerInch);

// A designed length for the window's actual text height (designed for 12),
// multiplied before it is divided.
int ScaleLength(int designed, int textHeight);
Bounds ScaleBounds(const Bounds& designed, int textHeight);

// Item index of a radio group of the given size with count items in one column,
// relative to the group: each (width - 10) wide and (height - h - 5) div count
// high, the column centred below the caption.
Bounds RadioItemBounds(int groupWidth, int groupHeight, int count, int textHeight, int index);
