#pragma once
// The capture's window system on Windows. While it lives, its thread sees the
// screen in physical pixels (per-monitor awareness where Windows has it), so
// sizes and places match the pixels copied on scaled and mixed-scale displays.
#include "app/capture_and_save.h"
#include "app/capture_clock_win32.h"
#include "app/user_feedback_win32.h"
#include "base/dpi_awareness_win32.h"
#include "clipboard/clipboard_win32.h"
#include "hdr/hdr_screen_win32.h"
#include "region/region_overlay_win32.h"
#include "screen_copy/desktop_windows_win32.h"
#include "screen_copy/mouse_pointer_win32.h"
#include "screen_copy/screen_win32.h"

class Win32CaptureSystem {
 public:
  CaptureSystem Parts() { return {screen, windows, pointer, feedback, clipboard, clock, hdr, overlay}; }

 private:
  PerMonitorThread awareness_;  // first: every part reads in physical pixels

 public:
  Win32Screen screen;
  Win32DesktopWindows windows;
  Win32MousePointer pointer;
  Win32UserFeedback feedback;
  Win32Clipboard clipboard;
  Win32CaptureClock clock;
  Win32HdrScreen hdr;
  RegionOverlay overlay;
};
