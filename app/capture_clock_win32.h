#pragma once
#include "app/capture_clock.h"

// The local time from GetLocalTime, and a wait that answers what other
// programs send to this thread's windows while it runs.
class Win32CaptureClock : public CaptureClock {
 public:
  LocalTime Now() override;
  void Wait(uint32_t milliseconds) override;
};
