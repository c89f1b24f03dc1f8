#pragma once
// The primary display reported with HDR on at a white level of the test's
// choice, whatever Windows says, so that its real duplication is tried
// anywhere; the way to each frame the program's own, the last failure on it
// kept for the test to show.
#include <windows.h>

#include <string>
#include <vector>

#include "hdr/hdr_screen_win32.h"

class PrimaryAsHdrScreen : public HdrScreen {
 public:
  explicit PrimaryAsHdrScreen(uint32_t whiteLevel) : whiteLevel_(whiteLevel) {}

  std::vector<HdrDisplay> HdrDisplays() override {
    const HMONITOR primary = MonitorFromPoint(POINT{0, 0}, MONITOR_DEFAULTTOPRIMARY);
    MONITORINFO info = {};
    info.cbSize = sizeof info;
    if (!GetMonitorInfoW(primary, &info)) return {};
    const RECT& r = info.rcMonitor;
    return {{{r.left, r.top, r.right, r.bottom}, whiteLevel_, reinterpret_cast<uintptr_t>(primary)}};
  }

  HdrStep<HdrDuplication> Duplicate(const HdrDisplay& display) override {
    HdrStep<HdrDuplication> duplication = windows_.Duplicate(display);
    if (!duplication.thing) lastFailure_ = duplication.failure.Text();
    return duplication;
  }

  uint64_t Milliseconds() override { return windows_.Milliseconds(); }

  // As "DuplicateOutput1 0x80004001"; empty while no duplication has failed.
  const std::string& LastFailure() const { return lastFailure_; }

 private:
  Win32HdrScreen windows_;
  uint32_t whiteLevel_;
  std::string lastFailure_;
};
