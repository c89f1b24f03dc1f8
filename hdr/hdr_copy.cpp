#include "hdr/hdr_copy.h"

#include <exception>
#include <memory>
#include <vector>

namespace {

// The display's first frame that brings a picture of its desktop, or null.
std::unique_ptr<HdrFrame> FirstPicture(HdrDuplication& duplication) {
  std::unique_ptr<HdrFrame> frame = duplication.NextFrame(kFirstHdrFrameWaitMs);
  if (frame && !frame->HasImage()) {
    frame.reset();  // a frame is given back before the next is asked for
    frame = duplication.NextFrame(kNextHdrFrameWaitMs);
  }
  return frame && frame->HasImage() ? std::move(frame) : nullptr;
}

// The part `shown` (of the screen) of the display, from its own frame; false
// when that cannot be had, and then nothing in the picture has changed.
bool CopyHdrDisplay(HdrScreen& hdr, const HdrDisplay& display, const Rect& shown, const Rect& copied,
                    Bitmap24& image) {
  std::unique_ptr<HdrDuplication> duplication = hdr.Duplicate(display);
  // A turned display's frame is not the desktop's way up.
  if (!duplication || duplication->Rotated()) return false;
  std::unique_ptr<HdrFrame> frame = FirstPicture(*duplication);
  if (!frame) return false;
  std::unique_ptr<HdrPixels> pixels = frame->Pixels();
  if (!pixels) return false;
  const HalfFloatFrame bits = pixels->Frame();
  // A frame of another size than the display (its mode changed meanwhile)
  // would put the wrong pixels in the wrong places.
  if (!bits.bits || bits.width != display.place.right - display.place.left ||
      bits.height != display.place.bottom - display.place.top ||
      bits.pitch < size_t{8} * static_cast<size_t>(bits.width))
    return false;
  const Rect from = {shown.left - display.place.left, shown.top - display.place.top,
                     shown.right - display.place.left, shown.bottom - display.place.top};
  HdrToSdr(display.sdrWhiteLevel)
      .MapInto(bits, from, image, shown.left - copied.left, shown.top - copied.top);
  return true;
}

}  // namespace

void CopyHdrDisplaysOver(HdrScreen& hdr, const Rect& copied, Bitmap24& image) noexcept {
  if (image.Empty()) return;
  try {
    const std::vector<HdrDisplay> displays = hdr.HdrDisplays();
    for (const HdrDisplay& display : displays) {
      const Rect shown = Intersection(display.place, copied);
      if (IsEmpty(shown)) continue;
      // Out of memory for one display's frame (a C++ exception anywhere on
      // its way) leaves that display as the standard copy has it.
      try {
        CopyHdrDisplay(hdr, display, shown, copied, image);
      } catch (const std::exception&) {
      }
    }
  } catch (const std::exception&) {
  }
}
