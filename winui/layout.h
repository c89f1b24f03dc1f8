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

// The place of item index among count radio buttons stacked in one column inside
// a group box of the given size, relative to the group: the room below the
// caption is shared out evenly, and what does not divide is split above and below.
Bounds RadioItemBounds(int groupWidth, int groupHeight, int count, int textHeight, int index);
