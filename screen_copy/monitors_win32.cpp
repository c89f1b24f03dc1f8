#include "screen_copy/monitors_win32.h"

Rect AsRect(const RECT& r) {
  return {r.left, r.top, r.right, r.bottom};
}

bool MonitorRect(HMONITOR monitor, RECT MONITORINFO::*which, Rect& rect) {
  MONITORINFO info = {};
  info.cbSize = sizeof info;
  if (!GetMonitorInfoW(monitor, &info)) return false;
  rect = AsRect(info.*which);
  return true;
}
