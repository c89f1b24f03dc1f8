#pragma once
// The displays with HDR on, and the way to each one's desktop as Windows
// composes it: in half floats, before it is brought down to what a standard
// copy of the screen reads. DXGI's desktop duplication in the program, a
// recording fake in tests. Every step gives back null (or nothing) where it
// fails, and each thing it opens is released when its object goes.
#include <cstdint>
#include <memory>
#include <vector>

#include "base/rect.h"
#include "hdr/hdr_to_sdr.h"

struct HdrDisplay {
  Rect place;  // on the screen, in physical pixels
  // Where standard content sits, in thousandths of 80 nits (as Windows says it).
  uint32_t sdrWhiteLevel = 0;
  uintptr_t monitor = 0;  // the system's own name for the display (an HMONITOR)
};

// The pixels of one frame, readable while the object lives.
class HdrPixels {
 public:
  virtual ~HdrPixels() = default;
  virtual HalfFloatFrame Frame() const = 0;
};

// One frame of a display's desktop, held until the object goes.
class HdrFrame {
 public:
  virtual ~HdrFrame() = default;
  // False for a frame that brings no picture of the desktop: one that only
  // moved the pointer, or, on some systems, a duplication's first one.
  virtual bool HasImage() const = 0;
  // The frame's pixels; null when they cannot be had.
  virtual std::unique_ptr<HdrPixels> Pixels() = 0;
};

// One display's desktop, duplicated until the object goes.
class HdrDuplication {
 public:
  virtual ~HdrDuplication() = default;
  // True when the display is turned: its frames come in the display's own
  // orientation, not the desktop's.
  virtual bool Rotated() const = 0;
  // The next frame, waited for at most waitMs; null when none came or the
  // duplication is lost (the secure desktop, a change of mode).
  virtual std::unique_ptr<HdrFrame> NextFrame(uint32_t waitMs) = 0;
};

class HdrScreen {
 public:
  virtual ~HdrScreen() = default;
  // The displays with HDR on now; none where this Windows has no HDR or
  // cannot say. Loads nothing for a system with none.
  virtual std::vector<HdrDisplay> HdrDisplays() = 0;
  // The display's desktop duplicated; null when it cannot be.
  virtual std::unique_ptr<HdrDuplication> Duplicate(const HdrDisplay& display) = 0;
};
