#include "hdr/hdr_copy.h"

#include <cstring>
#include <memory>
#include <utility>
#include <vector>

namespace {

// A display with HDR on that the copy takes in, and its duplication once started.
struct Started {
  HdrDisplay display;
  Rect shown;  // its part of the screen in the copy
  std::unique_ptr<HdrDuplication> duplication;
};

// The display's first frame with a picture of its desktop, each frame without
// one given back before the next is asked for; null when none comes by the
// deadline. After the deadline only a frame already there is taken.
std::unique_ptr<HdrFrame> FrameWithImage(HdrScreen& hdr, HdrDuplication& duplication, uint64_t deadline) {
  for (;;) {
    const uint64_t now = hdr.Milliseconds();
    const uint32_t left = now < deadline ? static_cast<uint32_t>(deadline - now) : 0;
    HdrStep<HdrFrame> next = duplication.NextFrame(left);
    if (!next.thing) return nullptr;  // none in time, or the duplication lost
    if (next.thing->HasImage()) return std::move(next.thing);
    if (left == 0) return nullptr;
  }
}

// True when no pixel of the frame has any light in red, green or blue, each
// channel +0: what a duplication gives on some systems for a frame it had no
// picture for, where a real desktop has at least its alpha (1.0).
bool NothingButZeros(const HalfFloatFrame& frame) {
  for (int32_t y = 0; y < frame.height; ++y) {
    const uint8_t* pixel = frame.bits + frame.pitch * static_cast<size_t>(y);
    for (int32_t x = 0; x < frame.width; ++x, pixel += 8) {
      uint64_t halves;  // red, green, blue and alpha, little-endian as Windows is
      std::memcpy(&halves, pixel, sizeof halves);
      if (halves & 0x0000FFFFFFFFFFFFu) return false;
    }
  }
  return true;
}

// The display's part of the picture from its own frame; false when that
// cannot be had, and then nothing in the picture has changed.
bool CopyHdrDisplay(HdrScreen& hdr, Started& started, uint64_t deadline, const Rect& copied,
                    Bitmap24& image) {
  HdrDuplication& duplication = *started.duplication;
  std::unique_ptr<HdrFrame> frame = FrameWithImage(hdr, duplication, deadline);
  if (!frame) return false;
  HdrStep<HdrPixels> pixels = frame->Pixels();
  if (!pixels.thing) return false;
  const HalfFloatFrame bits = pixels.thing->Frame();
  // A frame of another size than the display (its mode changed meanwhile)
  // would put the wrong pixels in the wrong places; turned, the frame is the
  // display's height wide.
  const Turn turn = duplication.Turned();
  const bool sideways = turn == Turn::Quarter || turn == Turn::ThreeQuarters;
  const Rect& place = started.display.place;
  const int32_t width = place.right - place.left, height = place.bottom - place.top;
  if (!bits.bits ||
      (sideways ? bits.width != height || bits.height != width
                : bits.width != width || bits.height != height) ||
      bits.pitch < size_t{8} * static_cast<size_t>(bits.width) || NothingButZeros(bits))
    return false;
  const Rect& shown = started.shown;
  const Rect from = {shown.left - place.left, shown.top - place.top, shown.right - place.left,
                     shown.bottom - place.top};
  const auto mapping = std::make_unique<HdrToSdr>(started.display.sdrWhiteLevel);
  mapping->MapInto(bits, from, image, shown.left - copied.left, shown.top - copied.top, turn);
  return true;
}

}  // namespace

void CopyHdrDisplaysOver(HdrScreen& hdr, const Rect& copied, Bitmap24& image) noexcept {
  if (image.Empty()) return;
  // Anything that goes wrong here (no room, or an exception from anywhere
  // below) leaves the standard copy, for one display or for all.
  try {
    const std::vector<HdrDisplay> displays = hdr.HdrDisplays();
    std::vector<Started> started;
    started.reserve(displays.size());
    // Every duplication first: each one's frames come while the others start
    // and while the one before is waited for and mapped.
    for (const HdrDisplay& display : displays) {
      const Rect shown = Intersection(display.place, copied);
      if (IsEmpty(shown)) continue;
      try {
        HdrStep<HdrDuplication> duplication = hdr.Duplicate(display);
        if (duplication.thing) started.push_back({display, shown, std::move(duplication.thing)});
      } catch (...) {
      }
    }
    if (started.empty()) return;
    const uint64_t deadline = hdr.Milliseconds() + kHdrFramesWaitMs;
    for (Started& each : started) {
      try {
        CopyHdrDisplay(hdr, each, deadline, copied, image);
      } catch (...) {
      }
      each.duplication.reset();  // given back once its frame is mapped
    }
  } catch (...) {
  }
}
