#pragma once
#include <windows.h>

#include <vector>

// Disables the program's visible, enabled windows for as long as it lives, as a
// modal box or picker needs; enables them again and reactivates the window that
// was active before.
class DisabledTaskWindows {
 public:
  DisabledTaskWindows();
  ~DisabledTaskWindows();
  DisabledTaskWindows(const DisabledTaskWindows&) = delete;
  DisabledTaskWindows& operator=(const DisabledTaskWindows&) = delete;

 private:
  std::vector<HWND> windows_;
  HWND active_;
};
