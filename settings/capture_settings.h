#pragma once
// The settings the main window holds for the life of the process.
#include <optional>
#include <string>

#include "base/hot_key.h"
#include "base/rect.h"
#include "pictures/picture_formats.h"

struct CaptureSettings {
  bool FCaptureScreen = false;  // true: the whole screen; false: the foreground window
  bool FSaveBMPFormat = false;  // true: BMP; false: JPEG
  std::string FPath;            // output directory, normally ending in a backslash
  std::string FPrefix = "Screen";
  // Later choices. Each is stored beside the key an older copy of the program
  // knows, set to the nearest choice it has (the primary screen, JPEG), and
  // counts only while that key still says so: an older copy that saves the
  // window or BMP rewrites the old key and leaves the later one, and then the
  // old key holds the user's latest choice.
  bool FCaptureAllScreens = false;          // every display together; with FCaptureScreen
  bool FSavePNGFormat = false;              // PNG; with FSaveBMPFormat false
  bool FSaveWebPFormat = false;             // WebP; with FSavePNGFormat true
  bool FCaptureScreenUnderPointer = false;  // the display under the pointer; with FCaptureScreen
  bool FCaptureRegion = false;              // a region the user selects; with FCaptureScreen
  // Choices beside what is captured and where it goes, each off unless chosen.
  bool FCopyToClipboard = false;     // the picture on the clipboard too
  bool FCopyPath = false;            // the file's path on the clipboard too (text and the file)
  bool FCapturePointer = false;      // the mouse pointer drawn into the picture
  TShortCut FHotKey = kCtrlShiftF3;  // the key the desktop shortcut starts a capture on
  bool FNameByDateTime = false;      // <prefix><date>_<time><ext> in place of the numbered names
  int FDelaySeconds = 0;             // waited before the capture: 0 to kMaxDelaySeconds
  bool FBeep = true;                 // the beep that says the picture is there
  // The region last selected, in real pixels of the virtual screen; kept by the
  // capture that took it, not by the configuration window.
  std::optional<Rect> FLastRegion;
};

inline constexpr int kMaxDelaySeconds = 30;

// LastRegion is chosen for one run only ("/s /lastregion"), never stored.
enum class CaptureSource { Window, Screen, AllScreens, ScreenUnderPointer, Region, LastRegion };

// The region comes last: a copy of the program from before it, saving all
// screens or the screen under the pointer, leaves CaptureRegion=1 behind.
inline CaptureSource SourceOf(const CaptureSettings& settings) {
  if (!settings.FCaptureScreen) return CaptureSource::Window;
  if (settings.FCaptureAllScreens) return CaptureSource::AllScreens;
  if (settings.FCaptureScreenUnderPointer) return CaptureSource::ScreenUnderPointer;
  if (settings.FCaptureRegion) return CaptureSource::Region;
  return CaptureSource::Screen;
}

// WebP stands on PNG as PNG stands on JPEG: a copy that knows PNG and not WebP
// takes PNG, the nearest choice it has, and one that saves JPEG over it removes
// SavePNGFormat, and with it the WebP choice, as its user wants.
inline PictureFormat FormatOf(const CaptureSettings& settings) {
  if (settings.FSaveBMPFormat) return PictureFormat::Bmp;
  if (!settings.FSavePNGFormat) return PictureFormat::Jpeg;
  return settings.FSaveWebPFormat ? PictureFormat::WebP : PictureFormat::Png;
}

// The keys of a source and a format as the settings file stores them, which
// SourceOf and FormatOf read back as that source and that format (LastRegion,
// never stored, as the screen).
inline void ChooseSource(CaptureSettings& settings, CaptureSource source) {
  settings.FCaptureScreen = source != CaptureSource::Window;
  settings.FCaptureAllScreens = source == CaptureSource::AllScreens;
  settings.FCaptureScreenUnderPointer = source == CaptureSource::ScreenUnderPointer;
  settings.FCaptureRegion = source == CaptureSource::Region;
}

inline void ChooseFormat(CaptureSettings& settings, PictureFormat format) {
  settings.FSaveBMPFormat = format == PictureFormat::Bmp;
  settings.FSavePNGFormat = format == PictureFormat::Png || format == PictureFormat::WebP;
  settings.FSaveWebPFormat = format == PictureFormat::WebP;
}
