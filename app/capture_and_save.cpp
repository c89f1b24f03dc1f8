#include "app/capture_and_save.h"

#include <algorithm>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "base/checked_math.h"
#include "clipboard/put_on_clipboard.h"
#include "hdr/hdr_copy.h"
#include "pictures/black_outside.h"
#include "pictures/picture_formats.h"
#include "screen_copy/capture_areas.h"
#include "screen_copy/display_layout.h"
#include "screen_copy/screen_copy_errors.h"

namespace {

// The busy cursor while the capture runs, the default one however it ends.
class BusyCursor {
 public:
  explicit BusyCursor(UserFeedback& feedback) : feedback_(feedback) { feedback_.ShowBusyCursor(); }
  ~BusyCursor() { feedback_.ShowDefaultCursor(); }
  BusyCursor(const BusyCursor&) = delete;
  BusyCursor& operator=(const BusyCursor&) = delete;

 private:
  UserFeedback& feedback_;
};

// Sounds once the source is released: declared before the source, armed after it.
class BeepOnExit {
 public:
  explicit BeepOnExit(UserFeedback& feedback) : feedback_(feedback) {}
  ~BeepOnExit() {
    if (armed_) feedback_.Beep();
  }
  void Arm() { armed_ = true; }
  BeepOnExit(const BeepOnExit&) = delete;
  BeepOnExit& operator=(const BeepOnExit&) = delete;

 private:
  UserFeedback& feedback_;
  bool armed_ = false;
};

// The mouse pointer as it was when the capture began, when it is to be drawn
// and can be; its shape is given back however the capture ends.
class PointerShot {
 public:
  PointerShot(MousePointer& pointer, bool wanted) : pointer_(pointer) {
    taken_ = wanted && pointer.Take(shot_);
  }
  ~PointerShot() {
    if (taken_) pointer_.Release(shot_.shape);
  }
  PointerShot(const PointerShot&) = delete;
  PointerShot& operator=(const PointerShot&) = delete;

  // Into a picture of the screen from (left, top) on: the part of the pointer
  // over it, at the pointer's place in it.
  void DrawInto(SurfaceBitmap& image, int32_t left, int32_t top) {
    if (!taken_ || image.Empty()) return;
    const int64_t x = int64_t{shot_.left} - left, y = int64_t{shot_.top} - top;
    // Farther off than any picture reaches: nothing of it is in this one.
    if (x < INT32_MIN || x > INT32_MAX || y < INT32_MIN || y > INT32_MAX) return;
    pointer_.Draw(shot_.shape, static_cast<int32_t>(x), static_cast<int32_t>(y), image);
  }

 private:
  MousePointer& pointer_;
  MousePointer::Shot shot_ = {};
  bool taken_ = false;
};

// The screen DC and the part of the screen to copy: the source, released
// however the capture ends.
class Source {
 public:
  explicit Source(Screen& screen) : screen_(screen) {}
  ~Source() {
    if (dc) screen_.ReleaseScreenDC(dc);
  }
  Source(const Source&) = delete;
  Source& operator=(const Source&) = delete;

  // The screen is always there to be copied: when it cannot be had, that is
  // said rather than nothing happening. An area too large to count leaves with
  // the DC released.
  void Acquire(CaptureArea found) {
    dc = screen_.AcquireScreenDC();
    if (!dc) throw EOSError(messages::kScreenCopyFailed);
    width = checked::Sub(found.place.right, found.place.left);
    height = checked::Sub(found.place.bottom, found.place.top);
    area = std::move(found);
  }

  SystemHandle dc = 0;
  CaptureArea area = {};
  int32_t width = 0;
  int32_t height = 0;

 private:
  Screen& screen_;
};

std::optional<CaptureArea> AreaOf(CaptureSource kind, const CaptureSystem& system) {
  switch (kind) {
    case CaptureSource::AllScreens:
      return AllScreensArea(system.screen);
    case CaptureSource::Screen:
      return PrimaryScreenArea(system.screen);
    case CaptureSource::ScreenUnderPointer:
      return ScreenUnderPointerArea(system.screen, system.pointer);
    case CaptureSource::Window:
      break;
  }
  return ForegroundWindowArea(system.screen, system.windows);
}

// The source of the kind chosen; false when there is nothing to copy (no
// window to take).
bool GetSourceDC(const CaptureSettings& settings, const CaptureSystem& system, Source& source) {
  std::optional<CaptureArea> area = AreaOf(SourceOf(settings), system);
  if (!area) return false;
  source.Acquire(std::move(*area));
  return true;
}

// A picture of the source's size with the source's pixels in it: one standard
// copy of the whole part, and over it what displays with HDR on show, from
// their own frames.
std::unique_ptr<SurfaceBitmap> CopyOf(const Source& source, const CaptureSystem& system) {
  // A screen of no size is no screen to copy; its empty file would pass for a
  // picture. (A window of no size keeps its empty file.)
  if (!source.area.mayBeEmpty && (source.width <= 0 || source.height <= 0))
    throw EOSError(messages::kScreenCopyFailed);
  std::unique_ptr<SurfaceBitmap> image = system.screen.CreateImage(source.width, source.height);
  if (image->Empty()) return image;
  system.screen.CopyPixels(source.dc, source.area.place.left, source.area.place.top, *image);
  CopyHdrDisplaysOver(system.hdr, source.area.place, *image);
  return image;
}

// Black where no display is: what the copy put between displays of different
// sizes or places. The copy's size is counted by now.
void PaintBlackOutsideDisplays(SurfaceBitmap& image, const Source& source) {
  if (source.area.displays) PaintBlackOutside(image, PlacesIn(source.area.place, *source.area.displays));
}

// Returns the name of the file written; taken: the moment of the copy.
std::string SaveBitmap(const CaptureSettings& settings, const Bitmap24& image, const LocalTime& taken) {
  const PictureFormat format = FormatOf(settings);
  if (settings.FNameByDateTime)
    return SaveDateTimePicture(image, settings.FPath, settings.FPrefix, format, taken);
  return SaveNumberedPicture(image, settings.FPath, settings.FPrefix, format);
}

// The delay chosen, of whole seconds from 0 to kMaxDelaySeconds.
void WaitBeforeCapture(const CaptureSettings& settings, CaptureClock& clock) {
  const int seconds = std::clamp(settings.FDelaySeconds, 0, kMaxDelaySeconds);
  if (seconds > 0) clock.Wait(static_cast<uint32_t>(seconds) * 1000);
}

}  // namespace

void CaptureAndSave(const CaptureSettings& settings, const CaptureSystem& system) {
  // Everything is read after it: what the user set up during the delay is
  // what is captured.
  WaitBeforeCapture(settings, system.clock);
  // Before the busy cursor, which is this program's and not what the user had.
  PointerShot pointer(system.pointer, settings.FCapturePointer);
  BusyCursor busy(system.feedback);
  BeepOnExit beep(system.feedback);
  Source source(system.screen);
  if (!GetSourceDC(settings, system, source)) return;
  if (settings.FBeep) beep.Arm();
  const LocalTime taken = system.clock.Now();
  std::unique_ptr<SurfaceBitmap> image = CopyOf(source, system);
  pointer.DrawInto(*image, source.area.place.left, source.area.place.top);
  // After the pointer: no pointer is drawn over the black.
  PaintBlackOutsideDisplays(*image, source);
  const std::string file = SaveBitmap(settings, *image, taken);
  // Before the beep, which then says the picture can be pasted.
  if (settings.FCopyToClipboard || settings.FCopyPath)
    PutOnClipboard(system.clipboard,
                   {settings.FCopyToClipboard ? image.get() : nullptr, settings.FCopyPath ? file : ""}, file);
}
