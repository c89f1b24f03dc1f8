#include "app/capture_and_save.h"

#include <algorithm>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "base/checked_math.h"
#include "base/errors.h"
#include "base/messages.h"
#include "pictures/black_outside.h"
#include "pictures/bmp_writer.h"
#include "pictures/jpeg_writer.h"
#include "pictures/lFileFuncs.h"
#include "pictures/png_writer.h"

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
  // All screens: the displays' places in the picture; after the copy, all but
  // what they show is painted black.
  std::optional<std::vector<PictureRect>> displays;

 private:
  CapturePlatform& platform_;
};

CapturePlatform::Rect Intersection(const CapturePlatform::Rect& a, const CapturePlatform::Rect& b) {
  CapturePlatform::Rect r = {std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right),
                             std::min(a.bottom, b.bottom)};
  if (r.right < r.left) r.right = r.left;
  if (r.bottom < r.top) r.bottom = r.top;
  return r;
}

bool IsEmpty(const CapturePlatform::Rect& r) {
  return r.right <= r.left || r.bottom <= r.top;
}

// The window as the user sees it, copied from the screen: what a window draws
// with the GPU is on the screen but not in its own DC. Only what is on a
// display can be copied, and a maximised window only from the work area it
// fills, which its frame overhangs (by 8 pixels or so for programs that draw
// their own frame): the rest would be the taskbar or the next display.
bool FindWindowSource(CapturePlatform& platform, CapturePlatform::Rect& place) {
  Handle window = platform.ForegroundWindow();
  // A minimised or cloaked window shows nothing to copy.
  if (!window || platform.IsMinimized(window) || platform.IsCloaked(window)) return false;
  if (!platform.VisibleFrame(window, place)) return false;
  // A window of no size keeps its empty picture; one of some size that no
  // display shows is as good as none.
  const bool sized = !IsEmpty(place);
  place = Intersection(place, platform.VirtualScreen());
  if (sized && IsEmpty(place)) return false;
  CapturePlatform::Rect workArea;
  if (platform.IsMaximized(window) && platform.WorkAreaOf(window, workArea))
    place = Intersection(place, workArea);
  return true;
}

// Every display: one copy of the bounding rectangle of all of them, so every
// pixel is from the same moment, and the displays' places in it.
void GetAllScreensSource(CapturePlatform& platform, Source& source) {
  source.dc = platform.AcquireScreenDC();
  if (!source.dc) return;
  const CapturePlatform::Rect all = platform.VirtualScreen();
  // An overflow leaves with the DC released by Source.
  source.left = all.left;
  source.top = all.top;
  source.width = checked::Sub(all.right, all.left);
  source.height = checked::Sub(all.bottom, all.top);
  // Displays that cannot be listed (or none, on a desktop of some size) leave
  // the copy whole: painting could then only guess, and a wrong guess blacks
  // out a display's real pixels, where the worst without it is whatever the
  // copy put between the displays.
  std::vector<CapturePlatform::Rect> displays;
  if (!platform.Displays(displays) || displays.empty()) return;
  source.displays.emplace();
  for (const CapturePlatform::Rect& display : displays) {
    // Within the virtual screen, so the places in the picture cannot overflow.
    const CapturePlatform::Rect shown = Intersection(display, all);
    if (IsEmpty(shown)) continue;
    source.displays->push_back(
        {shown.left - all.left, shown.top - all.top, shown.right - all.left, shown.bottom - all.top});
  }
}

void GetSourceDC(const CaptureSettings& settings, CapturePlatform& platform, Source& source) {
  const CaptureSource kind = SourceOf(settings);
  if (kind == CaptureSource::AllScreens) {
    GetAllScreensSource(platform, source);
    return;
  }
  if (kind == CaptureSource::Screen) {
    source.dc = platform.AcquireScreenDC();
    platform.ScreenSize(source.width, source.height);
    return;
  }
  CapturePlatform::Rect place;
  if (!FindWindowSource(platform, place)) return;
  source.dc = platform.AcquireScreenDC();
  if (!source.dc) return;
  // An overflow leaves with the DC released by Source.
  source.left = place.left;
  source.top = place.top;
  source.width = checked::Sub(place.right, place.left);
  source.height = checked::Sub(place.bottom, place.top);
}

const char* ExtensionOf(PictureFormat format) {
  switch (format) {
    case PictureFormat::Bmp:
      return ".bmp";
    case PictureFormat::Png:
      return ".png";
    case PictureFormat::Jpeg:
      break;
  }
  return ".jpg";
}

// Returns the name of the file written.
std::string SaveBitmap(const CaptureSettings& settings, const Bitmap24& image) {
  const PictureFormat format = FormatOf(settings);
  // The name is claimed by creating the file, so a second capture running at
  // the same moment takes the next number instead of overwriting this one.
  OutputFile file = ClaimSerialFile(settings.FPath, settings.FPrefix, ExtensionOf(format));
  try {
    switch (format) {
      case PictureFormat::Bmp:
        WriteBmpFile(image, file);
        break;
      case PictureFormat::Png:
        WritePngFile(image, file);
        break;
      case PictureFormat::Jpeg:
        WriteJpegFile(image, file, 100);
        break;
    }
  } catch (...) {
    // No cut-short picture stays behind as if it were one, and its number is free again.
    file.Discard();
    throw;
  }
  return file.Path();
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
  GetSourceDC(settings, platform, source);
  if (!source.dc) return;
  beep.Arm();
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
