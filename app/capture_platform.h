#pragma once
// The window system as the capture uses it: GDI and USER in the program, a
// recording fake in tests.
#include <cstdint>
#include <memory>

#include "capture/bitmap24.h"

class CapturePlatform {
 public:
  using Handle = uintptr_t;  // a window or a device context; 0 is none
  struct Rect {
    int32_t left, top, right, bottom;
  };

  virtual ~CapturePlatform() = default;
  virtual void ShowBusyCursor() = 0;
  virtual void ShowDefaultCursor() = 0;
  // The primary display from its top-left corner, and its size.
  virtual Handle GetScreenDC() = 0;
  virtual void GetScreenSize(int32_t& width, int32_t& height) = 0;
  virtual Handle GetForegroundWindow() = 0;
  // The outer rectangle, title bar and frame included; false on failure.
  virtual bool GetWindowRect(Handle window, Rect& rect) = 0;
  // A DC over the whole window, title bar and frame included.
  virtual Handle GetWindowDC(Handle window) = 0;
  virtual void ReleaseDC(Handle window, Handle dc) = 0;
  // A white picture; raises EOutOfResources when the system has no room.
  virtual std::unique_ptr<Bitmap24> CreateImage(int32_t width, int32_t height) = 0;
  // Copies the picture's size from (0, 0) of the DC into it, 1:1.
  virtual void CopyPixels(Handle dc, Bitmap24& image) = 0;
  virtual void Beep() = 0;
};
