#pragma once
// What the user has selected so far on the frozen screen, and what the overlay
// shows of it. Every place is a pixel of the virtual screen, in real pixels.
// The window feeds it the mouse and the keys; it needs no Windows.
#include <optional>
#include <string>
#include <vector>

#include "base/rect.h"

enum class RegionKey { Left, Right, Up, Down, Space, Enter, Escape };

// The box beside the pointer: the magnified pixels around it, then two lines of
// text (the pointer's position; while selecting, the selection's size).
namespace magnifier {
constexpr int kPixels = 15;  // magnified pixels across, the pointer's in the middle
constexpr int kZoom = 8;
constexpr int kBorder = 1;
constexpr int kTextHeight = 36;
constexpr int kWidth = kPixels * kZoom + 2 * kBorder;
constexpr int kHeight = kPixels * kZoom + 2 * kBorder + kTextHeight;
// From the pointer to the box's nearest corner: clear of a crosshair pointer.
constexpr int kGap = 20;
}  // namespace magnifier

// Everything the overlay draws beside the dimmed picture.
struct RegionView {
  Point pointer;
  std::optional<Rect> selection;  // undimmed, framed outside
  std::optional<Rect> hovered;    // the window a click takes, outlined inside
  Rect info;                      // the magnifier's box
};
bool operator==(const RegionView& a, const RegionView& b);

// The selection frame lies outside the selection, so that every selected pixel
// shows as it is; the window's outline lies inside the window.
constexpr int kSelectionFrame = 2;
constexpr int kWindowOutline = 3;

class RegionSelection {
 public:
  // windows topmost first; dragThreshold: how far the pointer moves with the
  // button down before a click becomes a drag (the system's drag distance).
  RegionSelection(Rect area, std::vector<Rect> displays, std::vector<Rect> windows, Point pointer,
                  int dragThreshold);

  void MoveTo(Point pointer);   // the mouse
  void Press(Point pointer);    // left button down
  void Release(Point pointer);  // left button up
  void Key(RegionKey key, bool shift);
  void Cancel();  // the right button, or the window closed

  bool Finished() const { return finished_; }
  // Once finished: the rectangle taken, inside the area and not empty, or
  // nothing when the user cancelled.
  std::optional<Rect> Taken() const { return taken_; }
  Point Pointer() const { return pointer_; }
  RegionView View() const;

 private:
  void PointTo(Point pointer);
  std::optional<Rect> Selection() const;
  void Take(std::optional<Rect> rect);

  Rect area_;
  std::vector<Rect> displays_;
  std::vector<Rect> windows_;
  int dragThreshold_;
  Point pointer_;
  Point anchor_ = {0, 0};  // the selection's fixed corner, or where the button went down
  bool pressed_ = false;
  bool selecting_ = false;
  bool finished_ = false;
  std::optional<Rect> taken_;
};

// The nearest pixel on any display (the pointer is never in the black between).
Point ClampToDisplays(Point p, const std::vector<Rect>& displays);
// The display the pixel is on, or the first one where it is on none.
Rect DisplayAt(Point p, const std::vector<Rect>& displays);
// The magnifier's box: beside the pointer on its display, never under it where
// the display has room for the box beside it.
Rect MagnifierBox(Point pointer, const Rect& display);
// The two lines of the magnifier's text.
std::vector<std::string> InfoLines(const RegionView& view);
// The screen rectangles whose pixels may differ between two views, so the
// window repaints only those; nothing when the views are alike.
std::vector<Rect> ChangedRects(const RegionView& before, const RegionView& after);
