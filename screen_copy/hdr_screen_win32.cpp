#include "screen_copy/hdr_screen_win32.h"

#include <windows.h>

#include "screen_copy/desktop_duplication_win32.h"
#include "screen_copy/hdr_displays_win32.h"
#include "screen_copy/monitors_win32.h"

std::vector<HdrDisplay> Win32HdrScreen::HdrDisplays() {
  if (!primaryAsHdr_) return Win32HdrDisplays();
  const HMONITOR primary = MonitorFromPoint(POINT{0, 0}, MONITOR_DEFAULTTOPRIMARY);
  Rect place;
  if (!MonitorRect(primary, &MONITORINFO::rcMonitor, place)) return {};
  return {{place, *primaryAsHdr_, reinterpret_cast<SystemHandle>(primary)}};
}

std::unique_ptr<HdrDuplication> Win32HdrScreen::Duplicate(const HdrDisplay& display) {
  return DuplicateDisplay(display, lastFailure_);
}
