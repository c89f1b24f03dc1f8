#include "region/overlay_picture.h"

#include <algorithm>
#include <cstring>
#include <thread>

#include "pictures/ordered_work.h"

namespace {

uint32_t PictureColour(const Bitmap24& picture, int32_t x, int32_t yFromTop) {
  const uint8_t* p = picture.StorageRow(picture.Height() - 1 - yFromTop) + 3 * static_cast<size_t>(x);
  return static_cast<uint32_t>(p[2]) << 16 | static_cast<uint32_t>(p[1]) << 8 | p[0];
}

// Everything in canvas coordinates from here on.
Rect Shifted(const Rect& r, Point origin) {
  return {r.left - origin.x, r.top - origin.y, r.right - origin.x, r.bottom - origin.y};
}

void Fill(const Canvas& out, const Rect& r, const Rect& clip, uint32_t colour) {
  const Rect c = Intersection(r, clip);
  for (int32_t y = c.top; y < c.bottom; ++y) std::fill(out.Row(y) + c.left, out.Row(y) + c.right, colour);
}

// A band `inner` pixels inside the rectangle's edges and `outer` outside.
void Frame(const Canvas& out, const Rect& r, int inner, int outer, const Rect& clip, uint32_t colour) {
  const Rect o = {r.left - outer, r.top - outer, r.right + outer, r.bottom + outer};
  Fill(out, {o.left, o.top, o.right, r.top + inner}, clip, colour);
  Fill(out, {o.left, r.bottom - inner, o.right, o.bottom}, clip, colour);
  Fill(out, {o.left, o.top, r.left + inner, o.bottom}, clip, colour);
  Fill(out, {r.right - inner, o.top, o.right, o.bottom}, clip, colour);
}

void CopyRows(const Canvas& from, const Canvas& to, const Rect& c) {
  for (int32_t y = c.top; y < c.bottom; ++y)
    std::memcpy(to.Row(y) + c.left, from.Row(y) + c.left,
                sizeof(uint32_t) * static_cast<size_t>(c.right - c.left));
}

void CopyPicture(const Bitmap24& picture, const Canvas& to, const Rect& c) {
  for (int32_t y = c.top; y < c.bottom; ++y) {
    const uint8_t* p = picture.StorageRow(picture.Height() - 1 - y) + 3 * static_cast<size_t>(c.left);
    uint32_t* row = to.Row(y);
    for (int32_t x = c.left; x < c.right; ++x, p += 3)
      row[x] = static_cast<uint32_t>(p[2]) << 16 | static_cast<uint32_t>(p[1]) << 8 | p[0];
  }
}

// The pixels around the pointer, each kZoom x kZoom, black beyond the
// picture; a crosshair through the middle, the pointer's own pixel framed.
void Magnifier(const Bitmap24& picture, Point pointer, const Rect& box, const Rect& clip, const Canvas& out) {
  using namespace magnifier;
  Frame(out, box, kBorder, 0, clip, overlay_colours::kMagnifierBorder);
  const int32_t left = box.left + kBorder, top = box.top + kBorder;
  for (int j = 0; j < kPixels; ++j) {
    for (int i = 0; i < kPixels; ++i) {
      const int32_t x = pointer.x + i - kPixels / 2, y = pointer.y + j - kPixels / 2;
      const bool inside = x >= 0 && y >= 0 && x < picture.Width() && y < picture.Height();
      const Rect cell = {left + i * kZoom, top + j * kZoom, left + (i + 1) * kZoom, top + (j + 1) * kZoom};
      Fill(out, cell, clip, inside ? PictureColour(picture, x, y) : 0);
    }
  }
  const int32_t middle = kPixels / 2 * kZoom;
  const Rect centre = {left + middle, top + middle, left + middle + kZoom, top + middle + kZoom};
  const int32_t lineX = centre.left + kZoom / 2, lineY = centre.top + kZoom / 2;
  const uint32_t line = overlay_colours::kCrosshair;
  Fill(out, {left, lineY, centre.left - 1, lineY + 1}, clip, line);
  Fill(out, {centre.right + 1, lineY, left + kPixels * kZoom, lineY + 1}, clip, line);
  Fill(out, {lineX, top, lineX + 1, centre.top - 1}, clip, line);
  Fill(out, {lineX, centre.bottom + 1, lineX + 1, top + kPixels * kZoom}, clip, line);
  Frame(out, centre, 0, 1, clip, line);
  Fill(out, MagnifierTextRect(box), clip, overlay_colours::kTextBackground);
}

}  // namespace

// Bands of rows on several cores: the whole picture is dimmed before the
// overlay can show, at 3840x2160 some 30 ms on one core under Wine.
void PaintDimmed(const Bitmap24& picture, const Canvas& dimmed) {
  constexpr int32_t kBandRows = 128;
  const size_t bands = static_cast<size_t>((picture.Height() + kBandRows - 1) / kBandRows);
  const unsigned workers = std::min<unsigned>({std::max(1u, std::thread::hardware_concurrency()), 8u,
                                               static_cast<unsigned>(std::max<size_t>(bands, 1))});
  RunInOrder(
      bands, workers,
      [&](size_t band, unsigned) {
        const int32_t top = static_cast<int32_t>(band) * kBandRows;
        const int32_t bottom = std::min(top + kBandRows, picture.Height());
        for (int32_t y = top; y < bottom; ++y) {
          const uint8_t* p = picture.StorageRow(picture.Height() - 1 - y);
          uint32_t* row = dimmed.Row(y);
          for (int32_t x = 0; x < picture.Width(); ++x, p += 3)
            row[x] = static_cast<uint32_t>(Dimmed(p[2])) << 16 | static_cast<uint32_t>(Dimmed(p[1])) << 8 |
                     Dimmed(p[0]);
        }
      },
      [](size_t, unsigned) {});
}

void ComposeOverlay(const Bitmap24& picture, const Canvas& dimmed, Point origin, const RegionView& view,
                    Rect clip, const Canvas& out) {
  const Rect c = Intersection(Shifted(clip, origin), {0, 0, std::min(out.width, picture.Width()),
                                                      std::min(out.height, picture.Height())});
  if (IsEmpty(c)) return;
  CopyRows(dimmed, out, c);
  if (view.selection) {
    const Rect s = Shifted(*view.selection, origin);
    CopyPicture(picture, out, Intersection(s, c));
    Frame(out, s, 0, kSelectionFrame, c, overlay_colours::kSelectionFrame);
  }
  if (view.hovered)
    Frame(out, Shifted(*view.hovered, origin), kWindowOutline, 0, c, overlay_colours::kWindowOutline);
  const Point pointer = {view.pointer.x - origin.x, view.pointer.y - origin.y};
  Magnifier(picture, pointer, Shifted(view.info, origin), c, out);
}

Rect DrawnBounds(const RegionView& view) {
  Rect bounds = view.info;
  if (view.selection) {
    const Rect& s = *view.selection;
    bounds = Union(bounds, {s.left - kSelectionFrame, s.top - kSelectionFrame, s.right + kSelectionFrame,
                            s.bottom + kSelectionFrame});
  }
  if (view.hovered) bounds = Union(bounds, *view.hovered);
  return bounds;
}

Rect MagnifierTextRect(const Rect& box) {
  using namespace magnifier;
  return {box.left + kBorder, box.bottom - kBorder - kTextHeight, box.right - kBorder, box.bottom - kBorder};
}
