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
#include "pictures/cut_out.h"
#include "pictures/picture_formats.h"
#include "screen_copy/capture_areas.h"
#include "screen_copy/display_layout.h"
#include "screen_copy/screen_copy_errors.h"

namespace {

// The busy cursor while the capture runs, the default one however it ends.
// Lifted while the user selects a region: the overlay shows its own.
class BusyCursor {
 public:
  explicit BusyCursor(UserFeedback& feedback) : feedback_(feedback) { Show(); }
  ~BusyCursor() { Lift(); }
  BusyCursor(const BusyCursor&) = delete;
  BusyCursor& operator=(const BusyCursor&) = delete;

  void Show() {
    feedback_.ShowBusyCursor();
    shown_ = true;
  }
  void Lift() {
    if (shown_) feedback_.ShowDefaultCursor();
    shown_ = false;
  }

 private:
  UserFeedback& feedback_;
  bool shown_ = false;
};

// Sounds last but the cursor, however the capture ends, once armed: when the
// screen was had. A cancelled selection disarms it.
class BeepOnExit {
 public:
  explicit BeepOnExit(UserFeedback& feedback) : feedback_(feedback) {}
  ~BeepOnExit() {
    if (armed_) feedback_.Beep();
  }
  void Arm() { armed_ = true; }
  void Disarm() { armed_ = false; }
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

// The screen DC, released however the copy ends.
class Source {
 public:
  explicit Source(Screen& screen) : screen_(screen) {
    dc = screen_.AcquireScreenDC();
    // The screen is always there to be copied: when it cannot be had, that is
    // said rather than nothing happening.
    if (!dc) throw EOSError(messages::kScreenCopyFailed);
  }
  ~Source() { screen_.ReleaseScreenDC(dc); }
  Source(const Source&) = delete;
  Source& operator=(const Source&) = delete;

  ScreenDC dc;

 private:
  Screen& screen_;
};

// The part of the screen a kind of capture copies; none when there is nothing
// to copy (no window to take), or, for the last region, none kept that a
// display shows now.
std::optional<CaptureArea> AreaOf(CaptureSource kind, const CaptureSettings& settings,
                                  const CaptureSystem& system) {
  switch (kind) {
    case CaptureSource::AllScreens:
    case CaptureSource::Region:
      return AllScreensArea(system.screen);
    case CaptureSource::LastRegion:
      return settings.FLastRegion ? KeptRegionArea(system.screen, *settings.FLastRegion) : std::nullopt;
    case CaptureSource::Screen:
      return PrimaryScreenArea(system.screen);
    case CaptureSource::ScreenUnderPointer:
      return ScreenUnderPointerArea(system.screen, system.pointer);
    case CaptureSource::Window:
      break;
  }
  return ForegroundWindowArea(system.screen, system.windows);
}

// The kind captured and the part of the screen it copies: the last region
// where none is kept that a display shows is the region selected again.
std::optional<CaptureArea> GetSourceDC(const CaptureSettings& settings, const CaptureSystem& system,
                                       CaptureSource& kind) {
  std::optional<CaptureArea> area = AreaOf(kind, settings, system);
  if (!area && kind == CaptureSource::LastRegion) {
    kind = CaptureSource::Region;
    area = AreaOf(kind, settings, system);
  }
  return area;
}

// A picture of the area's size with its pixels in it: one standard copy of the
// whole part, the DC released as soon as it is made, and over it what displays
// with HDR on show, from their own frames. Arms the beep once the screen is had.
std::unique_ptr<SurfaceBitmap> CopyOf(const CaptureArea& area, const CaptureSystem& system, BeepOnExit& beep,
                                      bool beepWanted) {
  std::unique_ptr<SurfaceBitmap> image;
  {
    Source source(system.screen);
    // An area too large to count leaves with the DC released, and no beep.
    const int32_t width = checked::Sub(area.place.right, area.place.left);
    const int32_t height = checked::Sub(area.place.bottom, area.place.top);
    if (beepWanted) beep.Arm();
    // A screen of no size is no screen to copy; its empty file would pass for
    // a picture. (A window of no size keeps its empty file.)
    if (!area.mayBeEmpty && (width <= 0 || height <= 0)) throw EOSError(messages::kScreenCopyFailed);
    image = system.screen.CreateImage(width, height);
    if (image->Empty()) return image;
    system.screen.CopyPixels(source.dc, area.place.left, area.place.top, *image);
  }
  CopyHdrDisplaysOver(system.hdr, area.place, *image);
  return image;
}

// Black where no display is: what the copy put between displays of different
// sizes or places. The copy's size is counted by now.
void PaintBlackOutsideDisplays(SurfaceBitmap& image, const CaptureArea& area) {
  if (area.displays) PaintBlackOutside(image, PlacesIn(area.place, *area.displays));
}

// The region the user selects on the frozen picture of every display, in its
// own pixels; nothing when the user cancels. What the overlay returns outside
// the picture is cut to it.
std::optional<Rect> ChooseRegion(const Bitmap24& picture, const CaptureArea& area,
                                 const CaptureSystem& system) {
  RegionScene scene{picture, area.place, area.displays.value_or(std::vector<Rect>{area.place}),
                    RegionWindowAreas(system.screen, system.windows)};
  const std::optional<Rect> chosen = system.chooser.Choose(scene);
  if (!chosen) return std::nullopt;
  const Rect region = Intersection(*chosen, area.place);
  if (IsEmpty(region)) return std::nullopt;
  return region;
}

Rect InPicture(const Rect& region, const Rect& place) {
  return {region.left - place.left, region.top - place.top, region.right - place.left,
          region.bottom - place.top};
}

// The writer's threads for the area's picture, made before the copy: they
// start while the screen is copied, when the cores are idle, and the writer
// need not make them. A region gets those of its whole area, of which a
// smaller picture takes fewer; an area too large to count gets none (the copy
// says so).
std::unique_ptr<WorkCrew> WriterCrewFor(const CaptureSettings& settings, const CaptureArea& area) {
  const int64_t width = int64_t{area.place.right} - area.place.left;
  const int64_t height = int64_t{area.place.bottom} - area.place.top;
  if (width <= 0 || height <= 0 || width > INT32_MAX || height > INT32_MAX) return nullptr;
  return MakeWriterCrew(FormatOf(settings), static_cast<int32_t>(width), static_cast<int32_t>(height));
}

// Returns the name of the file written; taken: the moment of the copy.
std::string SaveBitmap(const CaptureSettings& settings, const Bitmap24& image, const LocalTime& taken,
                       WorkCrew* crew) {
  const PictureFormat format = FormatOf(settings);
  if (settings.FNameByDateTime)
    return SaveDateTimePicture(image, settings.FPath, settings.FPrefix, format, taken, crew);
  return SaveNumberedPicture(image, settings.FPath, settings.FPrefix, format, crew);
}

// The delay chosen, of whole seconds from 0 to kMaxDelaySeconds.
void WaitBeforeCapture(const CaptureSettings& settings, CaptureClock& clock) {
  const int seconds = std::clamp(settings.FDelaySeconds, 0, kMaxDelaySeconds);
  if (seconds > 0) clock.Wait(static_cast<uint32_t>(seconds) * 1000);
}

}  // namespace

std::optional<Rect> CaptureAndSave(const CaptureSettings& settings, const CaptureSystem& system) {
  return CaptureAndSave(settings, system, SourceOf(settings));
}

std::optional<Rect> CaptureAndSave(const CaptureSettings& settings, const CaptureSystem& system,
                                   CaptureSource kind) {
  // Everything is read after it: what the user set up during the delay is
  // what is captured.
  WaitBeforeCapture(settings, system.clock);
  // Before the busy cursor, which is this program's and not what the user had.
  PointerShot pointer(system.pointer, settings.FCapturePointer);
  BusyCursor busy(system.feedback);
  BeepOnExit beep(system.feedback);
  const std::optional<CaptureArea> area = GetSourceDC(settings, system, kind);
  if (!area) return std::nullopt;
  // The overlay's window made while the screen is copied; it shows only once
  // the copy is made.
  if (kind == CaptureSource::Region) system.chooser.Prepare(area->place);
  const LocalTime taken = system.clock.Now();
  const std::unique_ptr<WorkCrew> crew = WriterCrewFor(settings, *area);
  std::unique_ptr<SurfaceBitmap> copy = CopyOf(*area, system, beep, settings.FBeep);
  pointer.DrawInto(*copy, area->place.left, area->place.top);
  // After the pointer: no pointer is drawn over the black.
  PaintBlackOutsideDisplays(*copy, *area);
  const Bitmap24* image = copy.get();
  std::unique_ptr<Bitmap24> cut;
  std::optional<Rect> chosen;
  if (kind == CaptureSource::Region) {
    busy.Lift();
    chosen = ChooseRegion(*copy, *area, system);
    if (!chosen) {
      beep.Disarm();  // cancelled: nothing at all
      return std::nullopt;
    }
    busy.Show();
    cut = CutOut(*copy, InPicture(*chosen, area->place));
    copy.reset();  // the frozen picture of every display is not needed past the cut
    image = cut.get();
  }
  const std::string file = SaveBitmap(settings, *image, taken, crew.get());
  // Before the beep, which then says the picture can be pasted.
  if (settings.FCopyToClipboard || settings.FCopyPath)
    PutOnClipboard(system.clipboard,
                   {settings.FCopyToClipboard ? image : nullptr, settings.FCopyPath ? file : ""}, file);
  return chosen;
}
