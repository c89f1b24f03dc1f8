#pragma once
#include <windows.h>

#include "base/dpi_awareness.h"

// DPI awareness contexts, as Windows 10 defines them (DPI_AWARENESS_CONTEXT_*).
namespace dpi_context {
inline const HANDLE kPerMonitorAware = reinterpret_cast<HANDLE>(static_cast<INT_PTR>(-3));
inline const HANDLE kPerMonitorAwareV2 = reinterpret_cast<HANDLE>(static_cast<INT_PTR>(-4));
}  // namespace dpi_context

// The process's awareness through the calls of the Windows it runs on. The
// program's manifest declares none: a declared awareness makes these calls fail.
class Win32DpiAwarenessCalls : public DpiAwarenessCalls {
 public:
  bool SetProcessPerMonitorV2() override;
  bool SetProcessPerMonitor() override;
  bool SetProcessSystemAware() override;
};

// While it lives, its thread sees the screen in physical pixels (per-monitor
// awareness where Windows has it), so that sizes and places match the pixels
// copied on scaled and mixed-scale displays. The process is per-monitor aware
// already where the silent run could make it so; this covers a process whose
// awareness was fixed otherwise, on Windows 10 1607 and later. Before 1607
// there is no such call, and nothing to restore.
class PerMonitorThread {
 public:
  PerMonitorThread();
  ~PerMonitorThread();
  PerMonitorThread(const PerMonitorThread&) = delete;
  PerMonitorThread& operator=(const PerMonitorThread&) = delete;

 private:
  HANDLE previous_ = nullptr;  // the thread's awareness context before, to restore
};
