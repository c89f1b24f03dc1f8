#pragma once
// The capture's time: the local time that names a picture, and the wait before
// a delayed capture. The system's in the program, a fake in tests, which then
// neither depend on the hour nor sleep.
#include <cstdint>

#include "pictures/date_time_names.h"

class CaptureClock {
 public:
  virtual ~CaptureClock() = default;
  // Now, in the user's local time.
  virtual LocalTime Now() = 0;
  // Returns once that long has passed, having shown nothing meanwhile.
  virtual void Wait(uint32_t milliseconds) = 0;
};
