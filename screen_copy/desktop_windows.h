#pragma once
// The windows on the desktop as a window capture asks about them: USER and the
// desktop window manager in the program, a fake in tests. Places are in
// physical pixels of the screen.
#include <vector>

#include "base/rect.h"
#include "screen_copy/system_handle.h"

class DesktopWindows {
 public:
  virtual ~DesktopWindows() = default;
  // The top-level window the user is working in; 0 when there is none.
  virtual WindowHandle Foreground() = 0;
  // The visible top-level windows, topmost first.
  virtual std::vector<WindowHandle> TopLevelWindows() = 0;
  virtual bool IsMinimized(WindowHandle window) = 0;
  // Not minimised, yet not shown either: on another virtual desktop, or an app
  // the system has suspended. False where the system cannot tell.
  virtual bool IsCloaked(WindowHandle window) = 0;
  virtual bool IsMaximized(WindowHandle window) = 0;
  // The frame the user sees, title bar included and the invisible resize
  // borders left out where the system draws them; false on failure.
  virtual bool VisibleFrame(WindowHandle window, Rect& frame) = 0;
  // The work area of the display the window is on: the display less its
  // taskbar and docked bars, the room a maximised window fills; false on failure.
  virtual bool WorkAreaOf(WindowHandle window, Rect& workArea) = 0;
};
