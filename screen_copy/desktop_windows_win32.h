#pragma once
#include "screen_copy/desktop_windows.h"

// The windows through USER and the desktop window manager, in physical pixels
// while the thread is per-monitor aware (see PerMonitorThread).
class Win32DesktopWindows : public DesktopWindows {
 public:
  SystemHandle Foreground() override;
  std::vector<SystemHandle> TopLevelWindows() override;
  bool IsMinimized(SystemHandle window) override;
  bool IsCloaked(SystemHandle window) override;
  bool IsMaximized(SystemHandle window) override;
  bool VisibleFrame(SystemHandle window, Rect& frame) override;
  bool WorkAreaOf(SystemHandle window, Rect& workArea) override;
};
