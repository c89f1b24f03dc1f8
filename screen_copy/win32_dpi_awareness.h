#pragma once
#include <windows.h>

#include "screen_copy/dpi_awareness.h"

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
