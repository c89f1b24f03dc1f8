#include "base/dpi_awareness_win32.h"

#include "base/system_dlls_win32.h"

namespace {
constexpr int kProcessPerMonitorDpiAware = 2;  // PROCESS_PER_MONITOR_DPI_AWARE
}  // namespace

// Calls only later versions of Windows have, bound on first use; where this
// Windows lacks one: FALSE, E_NOTIMPL or null. Their types are written out, as
// the SDK declares them only for later Windows than the program's own target (a
// context is a DPI_AWARENESS_CONTEXT, an awareness a PROCESS_DPI_AWARENESS).
namespace lazy {
namespace {
BOOL SetProcessDpiAwarenessContext(HANDLE context) {  // Windows 10 1703
  using Function = BOOL WINAPI(HANDLE);
  static auto* function = SystemFunction<Function>(L"user32.dll", "SetProcessDpiAwarenessContext");
  return function ? function(context) : FALSE;
}

HRESULT SetProcessDpiAwareness(int awareness) {  // Windows 8.1
  using Function = HRESULT WINAPI(int);
  static auto* function = SystemFunction<Function>(L"shcore.dll", "SetProcessDpiAwareness");
  return function ? function(awareness) : E_NOTIMPL;
}

HANDLE SetThreadDpiAwarenessContext(HANDLE context) {  // Windows 10 1607
  using Function = HANDLE WINAPI(HANDLE);
  static auto* function = SystemFunction<Function>(L"user32.dll", "SetThreadDpiAwarenessContext");
  return function ? function(context) : nullptr;
}
}  // namespace
}  // namespace lazy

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
