#pragma once
// A real top-level window that paints a known picture into its client area, for
// comparing a capture with what was on the screen.
#include <windows.h>

#include <cstdint>
#include <functional>

#include "base/handles_win32.h"

// Colour at client position (x, y) as 0x00RRGGBB.
using Pattern = std::function<uint32_t(int x, int y)>;

class PatternWindow {
 public:
  // style WS_POPUP gives a window without frame or title; the rectangle is outer.
  PatternWindow(RECT outer, DWORD style, Pattern pattern);
  PatternWindow(const PatternWindow&) = delete;
  PatternWindow& operator=(const PatternWindow&) = delete;

  HWND Handle() const { return window_.Get(); }
  // Brings the window to the foreground and lets it paint.
  void ShowAndSettle();
  // The client area's top-left corner relative to the outer rectangle.
  POINT ClientOffset() const;
  uint32_t Expected(int x, int y) const { return pattern_(x, y); }

 private:
  static LRESULT CALLBACK WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
  void Paint();

  Pattern pattern_;
  UniqueWindow window_;
};

// Handles waiting messages for about the given time, so windows get painted.
void PumpMessages(DWORD milliseconds);
