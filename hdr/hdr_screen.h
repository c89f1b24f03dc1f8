#pragma once
// The displays with HDR on, and the way to each one's desktop as Windows
// composes it: in half floats, before it is brought down to what a standard
// copy of the screen reads. DXGI's desktop duplication in the program, a
// recording fake in tests. Every step gives back its thing, or nothing and
// why; each thing it opens is released when its object goes.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "base/rect.h"
#include "hdr/hdr_to_sdr.h"

struct HdrDisplay {
  Rect place;  // on the screen, in physical pixels
  // Where standard content sits, in thousandths of 80 nits (as Windows says it).
  uint32_t sdrWhiteLevel = 0;
  uintptr_t monitor = 0;  // the system's own name for the display (an HMONITOR)
};

// Why a step gave nothing: the call that failed and what it answered (an
// HRESULT), or a text of the program's own with no answer.
struct HdrFailure {
  const char* call = "";  // a text that lives as long as the program
  int32_t answer = 0;
  // As "DuplicateOutput1 0x887A0004", or the call's text alone.
  std::string Text() const;
};

// What a step gives: the thing, or null and why.
template <typename Thing>
struct HdrStep {
  std::unique_ptr<Thing> thing;
  HdrFailure failure;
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
  // The frame's pixels in half floats; nothing for a frame in another format
  // (the display's HDR turned off since it was found) or that cannot be read.
  virtual HdrStep<HdrPixels> Pixels() = 0;
};

// One display's desktop, duplicated until the object goes.
class HdrDuplication {
 public:
  virtual ~HdrDuplication() = default;
  // How far the display is turned: its frames come in its own orientation.
  virtual Turn Turned() const = 0;
  // The next frame, waited for at most waitMs (0: only one already there);
  // nothing when none came or the duplication is lost (the secure desktop, a
  // change of mode).
  virtual HdrStep<HdrFrame> NextFrame(uint32_t waitMs) = 0;
};

class HdrScreen {
 public:
  virtual ~HdrScreen() = default;
  // The displays with HDR on now; none where this Windows has no HDR or
  // cannot say. Loads nothing for a system with none.
  virtual std::vector<HdrDisplay> HdrDisplays() = 0;
  // The display's desktop duplicated, its frames coming from now on.
  virtual HdrStep<HdrDuplication> Duplicate(const HdrDisplay& display) = 0;
  // A count of milliseconds that only goes forward: the frames' deadline.
  virtual uint64_t Milliseconds() = 0;
};
