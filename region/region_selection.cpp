#include "region/region_selection.h"

#include <algorithm>
#include <cstdlib>
#include <utility>

namespace {

bool Contains(const Rect& r, Point p) {
  return p.x >= r.left && p.x < r.right && p.y >= r.top && p.y < r.bottom;
}

Rect Inflated(const Rect& r, int by) {
  return {r.left - by, r.top - by, r.right + by, r.bottom + by};
}

bool SameRect(const Rect& a, const Rect& b) {
  return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

bool SameRect(const std::optional<Rect>& a, const std::optional<Rect>& b) {
  return a.has_value() == b.has_value() && (!a || SameRect(*a, *b));
}

// A rectangle with a band of `margin` pixels either side of each edge, drawn
// (and, for a selection, filled) differently inside: the pixels that may
// differ between two of them lie across the edges that moved, from the edge's
// one place to the other and along the extent both rectangles cover.
void AddMovedEdges(const Rect& a, const Rect& b, int margin, std::vector<Rect>& out) {
  const Rect both = Inflated(Union(a, b), margin);
  auto across = [&](int32_t from, int32_t to, bool vertical) {
    if (from == to) return;
    const int32_t low = std::min(from, to) - margin, high = std::max(from, to) + margin;
    out.push_back(vertical ? Rect{low, both.top, high, both.bottom} : Rect{both.left, low, both.right, high});
  };
  across(a.left, b.left, true);
  across(a.right, b.right, true);
  across(a.top, b.top, false);
  across(a.bottom, b.bottom, false);
}

void AddRing(const Rect& r, int margin, std::vector<Rect>& out) {
  const Rect outer = Inflated(r, margin);
  out.push_back({outer.left, outer.top, outer.right, r.top + margin});
  out.push_back({outer.left, r.bottom - margin, outer.right, outer.bottom});
  out.push_back({outer.left, outer.top, r.left + margin, outer.bottom});
  out.push_back({r.right - margin, outer.top, outer.right, outer.bottom});
}

}  // namespace

bool operator==(const RegionView& a, const RegionView& b) {
  return a.pointer.x == b.pointer.x && a.pointer.y == b.pointer.y && SameRect(a.selection, b.selection) &&
         SameRect(a.hovered, b.hovered) && SameRect(a.info, b.info);
}

RegionSelection::RegionSelection(Rect area, std::vector<Rect> displays, std::vector<Rect> windows,
                                 Point pointer, int dragThreshold)
    : area_(area),
      displays_(std::move(displays)),
      windows_(std::move(windows)),
      dragThreshold_(std::max(dragThreshold, 1)),
      pointer_(ClampToDisplays(pointer, displays_)) {}

void RegionSelection::MoveTo(Point pointer) {
  if (!finished_) PointTo(pointer);
}

void RegionSelection::Press(Point pointer) {
  if (finished_) return;
  pointer_ = ClampToDisplays(pointer, displays_);
  anchor_ = pointer_;
  pressed_ = true;
  selecting_ = false;
}

void RegionSelection::Release(Point pointer) {
  if (finished_ || !pressed_) return;
  PointTo(pointer);
  pressed_ = false;
  if (selecting_) {
    Take(Selection());
    return;
  }
  // A click: the window under the pointer, outlined as the button went up.
  const std::optional<Rect> hovered = View().hovered;
  if (hovered) Take(hovered);
}

void RegionSelection::Key(RegionKey key, bool shift) {
  if (finished_) return;
  const int step = shift ? 10 : 1;
  switch (key) {
    case RegionKey::Left:
      return PointTo({pointer_.x - step, pointer_.y});
    case RegionKey::Right:
      return PointTo({pointer_.x + step, pointer_.y});
    case RegionKey::Up:
      return PointTo({pointer_.x, pointer_.y - step});
    case RegionKey::Down:
      return PointTo({pointer_.x, pointer_.y + step});
    case RegionKey::Space:
      anchor_ = pointer_;
      selecting_ = true;
      return;
    case RegionKey::Enter:
      return Take(selecting_ ? Selection() : DisplayAt(pointer_, displays_));
    case RegionKey::Escape:
      return Cancel();
  }
}

void RegionSelection::Cancel() {
  finished_ = true;
  taken_.reset();
}

RegionView RegionSelection::View() const {
  RegionView view{pointer_, std::nullopt, std::nullopt,
                  MagnifierBox(pointer_, DisplayAt(pointer_, displays_))};
  if (selecting_) {
    view.selection = Selection();
  } else {
    for (const Rect& window : windows_) {
      const Rect shown = Intersection(window, area_);
      if (Contains(shown, pointer_)) {
        view.hovered = shown;
        break;
      }
    }
  }
  return view;
}

void RegionSelection::PointTo(Point pointer) {
  pointer_ = ClampToDisplays(pointer, displays_);
  if (pressed_ && !selecting_ &&
      (std::abs(pointer_.x - anchor_.x) >= dragThreshold_ ||
       std::abs(pointer_.y - anchor_.y) >= dragThreshold_))
    selecting_ = true;
}

// The pixels under both corners belong to it.
std::optional<Rect> RegionSelection::Selection() const {
  const Rect r = Intersection({std::min(anchor_.x, pointer_.x), std::min(anchor_.y, pointer_.y),
                               std::max(anchor_.x, pointer_.x) + 1, std::max(anchor_.y, pointer_.y) + 1},
                              area_);
  if (IsEmpty(r)) return std::nullopt;
  return r;
}

void RegionSelection::Take(std::optional<Rect> rect) {
  if (!rect) return;
  const Rect inside = Intersection(*rect, area_);
  if (IsEmpty(inside)) return;
  finished_ = true;
  taken_ = inside;
}

Point ClampToDisplays(Point p, const std::vector<Rect>& displays) {
  Point best = p;
  int64_t bestDistance = -1;
  for (const Rect& d : displays) {
    if (IsEmpty(d)) continue;
    const Point on = {std::clamp(p.x, d.left, d.right - 1), std::clamp(p.y, d.top, d.bottom - 1)};
    const int64_t dx = on.x - p.x, dy = on.y - p.y, distance = dx * dx + dy * dy;
    if (bestDistance < 0 || distance < bestDistance) {
      best = on;
      bestDistance = distance;
    }
  }
  return best;
}

Rect DisplayAt(Point p, const std::vector<Rect>& displays) {
  for (const Rect& d : displays)
    if (Contains(d, p)) return d;
  return displays.empty() ? Rect{p.x, p.y, p.x + 1, p.y + 1} : displays.front();
}

Rect MagnifierBox(Point pointer, const Rect& display) {
  using namespace magnifier;
  // Below and right of the pointer; flipped to the other side where the
  // display ends, then kept on the display should it be too small for either.
  int32_t left = pointer.x + kGap, top = pointer.y + kGap;
  if (left + kWidth > display.right) left = pointer.x - kGap - kWidth;
  if (top + kHeight > display.bottom) top = pointer.y - kGap - kHeight;
  left = std::max(std::min(left, display.right - kWidth), display.left);
  top = std::max(std::min(top, display.bottom - kHeight), display.top);
  return {left, top, left + kWidth, top + kHeight};
}

std::vector<std::string> InfoLines(const RegionView& view) {
  std::vector<std::string> lines{std::to_string(view.pointer.x) + ", " + std::to_string(view.pointer.y)};
  if (view.selection)
    lines.push_back(std::to_string(view.selection->right - view.selection->left) + " x " +
                    std::to_string(view.selection->bottom - view.selection->top));
  return lines;
}

std::vector<Rect> ChangedRects(const RegionView& before, const RegionView& after) {
  std::vector<Rect> changed;
  if (before == after) return changed;
  const auto& s0 = before.selection;
  const auto& s1 = after.selection;
  if (s0 && s1) {
    AddMovedEdges(*s0, *s1, kSelectionFrame, changed);
  } else if (s0 || s1) {
    changed.push_back(Inflated(s0 ? *s0 : *s1, kSelectionFrame));
  }
  const auto& w0 = before.hovered;
  const auto& w1 = after.hovered;
  if (w0 && w1) {
    AddMovedEdges(*w0, *w1, kWindowOutline, changed);
  } else if (w0 || w1) {
    AddRing(w0 ? *w0 : *w1, kWindowOutline, changed);
  }
  // The box shows the pointer's surroundings and position, and the selection's size.
  if (before.pointer.x != after.pointer.x || before.pointer.y != after.pointer.y || !SameRect(s0, s1) ||
      !SameRect(before.info, after.info)) {
    changed.push_back(before.info);
    if (!SameRect(before.info, after.info)) changed.push_back(after.info);
  }
  return changed;
}
