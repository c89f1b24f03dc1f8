#include "app/capture_and_save.h"

#include "base/checked_math.h"
#include "capture/bmp_writer.h"
#include "capture/jpeg_writer.h"
#include "capture/lFileFuncs.h"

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

// The DC to copy from, with the window it belongs to (none for the screen).
class Source {
 public:
  explicit Source(CapturePlatform& platform) : platform_(platform) {}
  ~Source() {
    if (dc) platform_.ReleaseDeviceContext(window, dc);
  }
  Source(const Source&) = delete;
  Source& operator=(const Source&) = delete;

  Handle dc = 0;
  Handle window = 0;
  int32_t width = 0;
  int32_t height = 0;

 private:
  CapturePlatform& platform_;
};

void GetSourceDC(const CaptureSettings& settings, CapturePlatform& platform, Source& source) {
  if (settings.FCaptureScreen) {
    source.dc = platform.AcquireScreenDC();
    platform.ScreenSize(source.width, source.height);
    return;
  }
  Handle window = platform.ForegroundWindow();
  CapturePlatform::Rect rect;
  if (!window || !platform.WindowBounds(window, rect)) return;
  source.window = window;
  source.dc = platform.AcquireWindowDC(window);
  if (!source.dc) return;
  // An overflow leaves with the DC released by Source.
  source.width = checked::Sub(rect.right, rect.left);
  source.height = checked::Sub(rect.bottom, rect.top);
}

void SaveBitmap(const CaptureSettings& settings, const Bitmap24& image) {
  // The name is claimed by creating the file, so a second capture running at
  // the same moment takes the next number instead of overwriting this one.
  OutputFile file =
      ClaimSerialFile(settings.FPath, settings.FPrefix, settings.FSaveBMPFormat ? ".bmp" : ".jpg");
  if (!file.IsOpen()) return;  // all 1000 names taken
  if (settings.FSaveBMPFormat) {
    WriteBmpFile(image, file);
  } else {
    WriteJpegFile(image, file, 100);
  }
}

}  // namespace

void CaptureAndSave(const CaptureSettings& settings, CapturePlatform& platform) {
  platform.ShowBusyCursor();
  DefaultCursorOnExit cursor(platform);
  BeepOnExit beep(platform);
  Source source(platform);
  GetSourceDC(settings, platform, source);
  if (!source.dc) return;
  beep.Arm();
  std::unique_ptr<CapturePlatform::Image> image = platform.CreateImage(source.width, source.height);
  if (!image->Empty()) platform.CopyPixels(source.dc, *image);
  SaveBitmap(settings, *image);
}
