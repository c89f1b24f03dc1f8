#include "app/capture_and_save.h"

#include <algorithm>
#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "base/checked_math.h"
#include "base/errors.h"
#include "base/messages.h"
#include "pictures/black_outside.h"
#include "pictures/picture_formats.h"

namespace {

using Handle = CapturePlatform::Handle;

class DefaultCursorOnExit {
 public:
  explicit DefaultCursorOnExit(CapturePlatform& platform) : platform_(platform) {}
  ~DefaultCursorOnExit() { platform_.ShowDefaultCursor(); }
  DefaultCursorOnExit(const DefaultCursorOnExit&) = delete;
  DefaultCursorOnExit& operator=(const DefaultCursorOnExit&) = delete;

 private:
  CapturePlatform& platform_;
};

// Sounds once the source is released: declared before the source, armed after it.
class BeepOnExit {
 public:
  explicit BeepOnExit(CapturePlatform& platform) : platform_(platform) {}
  ~BeepOnExit() {
    if (armed_) platform_.Beep();
  }
  void Arm() { armed_ = true; }
  BeepOnExit(const BeepOnExit&) = delete;
  BeepOnExit& operator=(const BeepOnExit&) = delete;

 private:
  CapturePlatform& platform_;
  bool armed_ = false;
};

using Rect = CapturePlatform::Rect;
// The mouse pointer as it was when the capture began, when it is to be drawn
// and can be; its shape is given back however the capture ends.
class PointerShot {
 public:
  PointerShot(CapturePlatform& platform, bool wanted) : platform_(platform) {
    taken_ = wanted && platform.TakePointer(pointer_);
  }
  ~PointerShot() {
    if (taken_) platform_.ReleasePointer(pointer_.shape);
  }
  PointerShot(const PointerShot&) = delete;
  PointerShot& operator=(const PointerShot&) = delete;

  // Into a picture of the screen from (left, top) on: the part of the pointer
  // over it, at the pointer's place in it.
  void DrawInto(CapturePlatform::Image& image, int32_t left, int32_t top) {
    if (!taken_) return;
    const int64_t x = int64_t{pointer_.left} - left, y = int64_t{pointer_.top} - top;
    // Farther off than any picture reaches: nothing of it is in this one.
    if (x < INT32_MIN || x > INT32_MAX || y < INT32_MIN || y > INT32_MAX) return;
    platform_.DrawPointer(pointer_.shape, static_cast<int32_t>(x), static_cast<int32_t>(y), image);
  }

 private:
  CapturePlatform& platform_;
  CapturePlatform::Pointer pointer_ = {};
  bool taken_ = false;
};

// The screen DC and the part of the screen to copy.
class Source {
 public:
  explicit Source(CapturePlatform& platform) : platform_(platform) {}
  ~Source() {
    if (dc) platform_.ReleaseScreenDC(dc);
  }
  Source(const Source&) = delete;
  Source& operator=(const Source&) = delete;

  Handle dc = 0;
  int32_t left = 0;
  int32_t top = 0;
  int32_t width = 0;
  int32_t height = 0;
  // The displays' places in the picture; after the copy, all but what they
  // show is painted black. None: the copy is kept whole.
  std::optional<std::vector<PictureRect>> displays;

 private:
  CapturePlatform& platform_;
};

Rect Intersection(const Rect& a, const Rect& b) {
  Rect r = {std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right),
            std::min(a.bottom, b.bottom)};
  if (r.right < r.left) r.right = r.left;
  if (r.bottom < r.top) r.bottom = r.top;
  return r;
}

Rect Union(const Rect& a, const Rect& b) {
  return {std::min(a.left, b.left), std::min(a.top, b.top), std::max(a.right, b.right),
          std::max(a.bottom, b.bottom)};
}

bool IsEmpty(const Rect& r) {
  return r.right <= r.left || r.bottom <= r.top;
}

// The displays as one reading of them gives them: the rectangle that holds
// them all, and each one's rectangle. Read apart, the two could disagree when a
// display comes or goes in between, and the stale outline then meets no
// display at all. Displays that cannot be listed (or none of any size) give the
// system's bounds of the desktop, and no list: the copy is then kept whole, as
// painting could only guess, and a wrong guess blacks out a display's real
// pixels, where the worst without it is whatever the copy put between displays.
struct DisplayLayout {
  Rect outline;
  std::optional<std::vector<Rect>> displays;
};

DisplayLayout ReadDisplays(CapturePlatform& platform) {
  std::vector<Rect> listed;
  if (platform.Displays(listed)) {
    std::optional<Rect> outline;
    for (const Rect& display : listed)
      if (!IsEmpty(display)) outline = outline ? Union(*outline, display) : display;
    if (outline) return {*outline, std::move(listed)};
  }
  return {platform.VirtualScreen(), std::nullopt};
}

// The part of `copied` (a rectangle of the screen) that each display shows, in
// the picture's own pixels; empty when no display shows any of it. The places
// lie within the copy, whose size is counted already, so they cannot overflow.
std::vector<PictureRect> PlacesIn(const Rect& copied, const std::vector<Rect>& displays) {
  std::vector<PictureRect> places;
  for (const Rect& display : displays) {
    const Rect shown = Intersection(display, copied);
    if (IsEmpty(shown)) continue;
    places.push_back({shown.left - copied.left, shown.top - copied.top, shown.right - copied.left,
                      shown.bottom - copied.top});
  }
  return places;
}

bool AnyDisplayShows(const Rect& place, const std::vector<Rect>& displays) {
  return std::any_of(displays.begin(), displays.end(),
                     [&place](const Rect& display) { return !IsEmpty(Intersection(display, place)); });
}

// The place and size of a copy; an overflow leaves with the DC released by Source.
void CopyRectangle(const Rect& place, Source& source) {
  source.left = place.left;
  source.top = place.top;
  source.width = checked::Sub(place.right, place.left);
  source.height = checked::Sub(place.bottom, place.top);
}

// The screen is always there to be copied: when it cannot be had, that is said
// rather than nothing happening.
void AcquireScreen(CapturePlatform& platform, Source& source) {
  source.dc = platform.AcquireScreenDC();
  if (!source.dc) throw EOSError(messages::kScreenCopyFailed);
}

// The window as the user sees it, copied from the screen: what a window draws
// with the GPU is on the screen but not in its own DC. Only what is on a
// display can be copied, and a maximised window only from the work area it
// fills, which its frame overhangs (by 8 pixels or so for programs that draw
// their own frame): the rest would be the taskbar or the next display. What
// lies between displays of different sizes or places is painted black. False
// when there is no window to copy.
bool FindWindowSource(CapturePlatform& platform, Source& source) {
  Handle window = platform.ForegroundWindow();
  // A minimised or cloaked window shows nothing to copy.
  if (!window || platform.IsMinimized(window) || platform.IsCloaked(window)) return false;
  Rect place;
  if (!platform.VisibleFrame(window, place)) return false;
  // A window of no size keeps its empty picture; one of some size that no
  // display shows is as good as none.
  const bool sized = !IsEmpty(place);
  const DisplayLayout layout = ReadDisplays(platform);
  place = Intersection(place, layout.outline);
  Rect workArea;
  if (platform.IsMaximized(window) && platform.WorkAreaOf(window, workArea))
    place = Intersection(place, workArea);
  const bool shown = layout.displays ? AnyDisplayShows(place, *layout.displays) : !IsEmpty(place);
  if (sized && !shown) return false;
  source.dc = platform.AcquireScreenDC();
  if (!source.dc) return false;
  CopyRectangle(place, source);
  if (layout.displays) source.displays = PlacesIn(place, *layout.displays);
  return true;
}

// Every display: one copy of the bounding rectangle of all of them, so every
// pixel is from the same moment, and the displays' places in it.
void GetAllScreensSource(CapturePlatform& platform, Source& source) {
  AcquireScreen(platform, source);
  const DisplayLayout layout = ReadDisplays(platform);
  CopyRectangle(layout.outline, source);
  if (layout.displays) source.displays = PlacesIn(layout.outline, *layout.displays);
}

void GetSourceDC(CaptureSource kind, CapturePlatform& platform, Source& source) {
  switch (kind) {
    case CaptureSource::AllScreens:
      GetAllScreensSource(platform, source);
      break;
    case CaptureSource::Screen:
      AcquireScreen(platform, source);
      platform.ScreenSize(source.width, source.height);
      break;
    case CaptureSource::Window:
      FindWindowSource(platform, source);
      break;
  }
}

// Returns the name of the file written.
std::string SaveBitmap(const CaptureSettings& settings, const Bitmap24& image) {
  return SaveNumberedPicture(image, settings.FPath, settings.FPrefix, FormatOf(settings));
}

// Another program may hold the clipboard open for a moment (a clipboard manager
// reading what it just got): it is asked again for about half a second.
constexpr uint32_t kClipboardPatienceMs = 500;
constexpr uint32_t kClipboardRetryMs = 20;

// The picture is in its file by now, which stays whatever happens here.
void PutOnClipboard(CapturePlatform& platform, const Bitmap24& image, const std::string& file) {
  const uint32_t start = platform.Milliseconds();
  for (;;) {
    const CapturePlatform::ClipboardResult result = platform.PutOnClipboard(image);
    if (result == CapturePlatform::ClipboardResult::Done) return;
    if (result == CapturePlatform::ClipboardResult::Failed ||
        platform.Milliseconds() - start >= kClipboardPatienceMs)
      throw EClipboardError(messages::Format(messages::kClipboardFailed, file));
    platform.Sleep(kClipboardRetryMs);
  }
}

}  // namespace

void CaptureAndSave(const CaptureSettings& settings, CapturePlatform& platform) {
  // Before the busy cursor, which is this program's and not what the user had.
  PointerShot pointer(platform, settings.FCapturePointer);
  platform.ShowBusyCursor();
  DefaultCursorOnExit cursor(platform);
  BeepOnExit beep(platform);
  Source source(platform);
  const CaptureSource kind = SourceOf(settings);
  GetSourceDC(kind, platform, source);
  if (!source.dc) return;
  beep.Arm();
  // A screen of no size is no screen to copy; its empty file would pass for a
  // picture. (A window of no size keeps its empty file.)
  if (kind != CaptureSource::Window && (source.width <= 0 || source.height <= 0))
    throw EOSError(messages::kScreenCopyFailed);
  std::unique_ptr<CapturePlatform::Image> image = platform.CreateImage(source.width, source.height);
  if (!image->Empty()) {
    platform.CopyPixels(source.dc, source.left, source.top, *image);
    // Then the black where no display is, which no pointer is drawn over.
    pointer.DrawInto(*image, source.left, source.top);
    if (source.displays) PaintBlackOutside(*image, *source.displays);
  }
  const std::string file = SaveBitmap(settings, *image);
  // Before the beep, which then says the picture can be pasted.
  if (settings.FCopyToClipboard && !image->Empty()) PutOnClipboard(platform, *image, file);
}
