#include "screen_copy/win32_dpi_awareness.h"

#include "base/system_dlls_win32.h"

namespace {
constexpr int kProcessPerMonitorDpiAware = 2;  // PROCESS_PER_MONITOR_DPI_AWARE
}  // namespace

bool Win32DpiAwarenessCalls::SetProcessPerMonitorV2() {
  return lazy::SetProcessDpiAwarenessContext(dpi_context::kPerMonitorAwareV2) != FALSE;
}

bool Win32DpiAwarenessCalls::SetProcessPerMonitor() {
  return SUCCEEDED(lazy::SetProcessDpiAwareness(kProcessPerMonitorDpiAware));
}

bool Win32DpiAwarenessCalls::SetProcessSystemAware() {
  return SetProcessDPIAware() != FALSE;
}
