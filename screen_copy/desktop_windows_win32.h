#pragma once
#include "screen_copy/desktop_windows.h"

// The windows through USER and the desktop window manager, in physical pixels
// while the thread is per-monitor aware (see PerMonitorThread).
class Win32DesktopWindows : public DesktopWindows {
 public:
  WindowHandle Foreground() override;
  std::vector<WindowHandle> TopLevelWindows() override;
  bool IsMinimized(WindowHandle window) override;
  bool IsCloaked(WindowHandle window) override;
  bool IsMaximized(WindowHandle window) override;
  bool VisibleFrame(WindowHandle window, Rect& frame) override;
  bool WorkAreaOf(WindowHandle window, Rect& workArea) override;
};
