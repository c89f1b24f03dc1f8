#include "screen_copy/win32_dpi_awareness.h"

#include "base/system_dlls_win32.h"

namespace {
constexpr int kProcessPerMonitorDpiAware = 2;  // PROCESS_PER_MONITOR_DPI_AWARE
}  // namespace

bool Win32DpiAwarenessCalls::SetProcessPerMonitorV2() {
  return lazy::SetProcessDpiAwarenessContext(dpi_context::kPerMonitorAwareV2) != FALSE;
}

bool Win32DpiAwarenessCalls::SetProcessPerMonitor() {
  // The same awareness through user32 where it has the call but refuses the
  // second version (Wine does), before shcore's call of Windows 8.1: loading
  // shcore alone cost a silent run 0.7 ms.
  return lazy::SetProcessDpiAwarenessContext(dpi_context::kPerMonitorAware) != FALSE ||
         SUCCEEDED(lazy::SetProcessDpiAwareness(kProcessPerMonitorDpiAware));
}

bool Win32DpiAwarenessCalls::SetProcessSystemAware() {
  return SetProcessDPIAware() != FALSE;
}

PerMonitorThread::PerMonitorThread() {
  previous_ = lazy::SetThreadDpiAwarenessContext(dpi_context::kPerMonitorAwareV2);
  if (!previous_)  // before version 1703
    previous_ = lazy::SetThreadDpiAwarenessContext(dpi_context::kPerMonitorAware);
}

PerMonitorThread::~PerMonitorThread() {
  if (previous_) lazy::SetThreadDpiAwarenessContext(previous_);
}
