#include "hdr/hdr_screen_win32.h"

#include <windows.h>

#include "hdr/desktop_duplication_win32.h"
#include "hdr/hdr_displays_win32.h"

std::vector<HdrDisplay> Win32HdrScreen::HdrDisplays() {
  if (!primaryAsHdr_) return Win32HdrDisplays();
  const HMONITOR primary = MonitorFromPoint(POINT{0, 0}, MONITOR_DEFAULTTOPRIMARY);
  MONITORINFO info = {};
  info.cbSize = sizeof info;
  if (!GetMonitorInfoW(primary, &info)) return {};
  const RECT& r = info.rcMonitor;
  return {{{r.left, r.top, r.right, r.bottom}, *primaryAsHdr_, reinterpret_cast<uintptr_t>(primary)}};
}

std::unique_ptr<HdrDuplication> Win32HdrScreen::Duplicate(const HdrDisplay& display) {
  return DuplicateDisplay(display, lastFailure_);
}
