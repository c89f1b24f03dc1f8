#include "app/run_dpi_awareness.h"

#include "app/command_line.h"

void SetDpiAwarenessForRun(const std::vector<std::string>& arguments, DpiAwarenessCalls& calls) {
  SetProcessDpiAwareness(IsSilentRun(arguments) ? DpiAwareness::PerMonitor : DpiAwareness::System, calls);
}
