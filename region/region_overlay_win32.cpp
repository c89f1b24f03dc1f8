#include "region/region_overlay_win32.h"

#include <windows.h>

#include <exception>

#include "base/dpi_awareness_win32.h"
#include "region/overlay_window_win32.h"
#include "winui/base_window.h"

namespace {

// Handles every message of the thread until the window is done; a thread with
// windows never sleeps, it waits for the next message. A WM_QUIT ends the
// selection as a cancel and is put back for the caller's loop.
void RunUntilFinished(const OverlayWindow& window) {
  for (;;) {
    MSG message;
    while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
      if (message.message == WM_QUIT) {
        PostQuitMessage(static_cast<int>(message.wParam));
        return;
      }
      TranslateMessage(&message);
      DispatchMessageW(&message);
      if (window.Finished()) return;
    }
    if (window.Finished()) return;
    MsgWaitForMultipleObjectsEx(0, nullptr, INFINITE, QS_ALLINPUT, MWMO_INPUTAVAILABLE);
  }
}

}  // namespace

RegionOverlay::RegionOverlay() = default;

std::optional<Rect> RegionOverlay::Choose(const RegionScene& scene) {
  // The window and its mouse in real pixels, as the frozen picture and the
  // displays are, whatever the process's awareness.
  const PerMonitorThread realPixels;
  const WindowClass windowClass(GetModuleHandleW(nullptr), kRegionOverlayClass, nullptr, nullptr,
                                LoadCursorW(nullptr, MAKEINTRESOURCEW(32515)), nullptr);  // IDC_CROSS
  std::optional<Rect> taken;
  std::exception_ptr error;
  {
    OverlayWindow window(windowClass, scene);
    window.Show();
    RunUntilFinished(window);
    taken = window.Taken();
    error = window.Error();
  }
  if (error) std::rethrow_exception(error);
  return taken;
}
