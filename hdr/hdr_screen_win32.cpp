#include "hdr/hdr_screen_win32.h"

#include <chrono>

#include "hdr/desktop_duplication_win32.h"
#include "hdr/hdr_displays_win32.h"

std::vector<HdrDisplay> Win32HdrScreen::HdrDisplays() {
  return Win32HdrDisplays();
}

HdrStep<HdrDuplication> Win32HdrScreen::Duplicate(const HdrDisplay& display) {
  return DuplicateDisplay(display);
}

uint64_t Win32HdrScreen::Milliseconds() {
  return static_cast<uint64_t>(std::chrono::duration_cast<std::chrono::milliseconds>(
                                   std::chrono::steady_clock::now().time_since_epoch())
                                   .count());
}
