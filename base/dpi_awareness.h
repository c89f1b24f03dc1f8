#pragma once
// How the process reads sizes and places on displays of different scales. A
// process that is not per-monitor aware reads every display in its own scale,
// virtualised: on Windows 8.1 and later, with displays at 100 % and 150 %, the
// displays' rectangles and the desktop's bounds come back scaled, while the
// screen DC it copies from is in real pixels. Windows fixes a process's
// awareness when it makes its first window, so it is set before that, and once.

enum class DpiAwareness {
  System,      // one scale for every display: Windows scales the windows it shows
  PerMonitor,  // every size and place in real pixels, on every display
};

// The system's calls that set the process's awareness; a recording fake in tests.
class DpiAwarenessCalls {
 public:
  virtual ~DpiAwarenessCalls() = default;
  // Each false where this Windows lacks the call or refuses it (the awareness
  // is fixed already).
  virtual bool SetProcessPerMonitorV2() = 0;  // Windows 10 1703 and later
  virtual bool SetProcessPerMonitor() = 0;    // Windows 8.1 and later
  virtual bool SetProcessSystemAware() = 0;   // every Windows
};

// Per-monitor awareness takes the best call this Windows has; where it has none
// (Windows 7 and 8, which have one scale for all displays), system awareness
// gives real pixels just the same.
inline void SetProcessDpiAwareness(DpiAwareness awareness, DpiAwarenessCalls& calls) {
  if (awareness == DpiAwareness::PerMonitor &&
      (calls.SetProcessPerMonitorV2() || calls.SetProcessPerMonitor()))
    return;
  calls.SetProcessSystemAware();
}
