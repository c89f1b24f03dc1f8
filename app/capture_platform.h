#pragma once
// The window system as the capture uses it: GDI and USER in the program, a
// recording fake in tests. Its names are its own, so the real calls behind it
// need no "::".
#include <cstdint>
#include <memory>

#include "capture/bitmap24.h"

class CapturePlatform {
 public:
  using Handle = uintptr_t;  // a window, a device context or a surface; 0 is none
  struct Rect {
    int32_t left, top, right, bottom;
  };

  // A picture made by the platform: its pixels, and the platform's own surface
  // over the same bytes (0 where it has none).
  class Image : public Bitmap24 {
   public:
    using Bitmap24::Bitmap24;
    virtual Handle Surface() const = 0;
  };

  virtual ~CapturePlatform() = default;
  virtual void ShowBusyCursor() = 0;
  virtual void ShowDefaultCursor() = 0;
  // The primary display from its top-left corner, and its size.
  virtual Handle AcquireScreenDC() = 0;
  virtual void ScreenSize(int32_t& width, int32_t& height) = 0;
  virtual Handle ForegroundWindow() = 0;
  // The outer rectangle, title bar and frame included; false on failure.
  virtual bool WindowBounds(Handle window, Rect& rect) = 0;
  // A DC over the whole window, title bar and frame included.
  virtual Handle AcquireWindowDC(Handle window) = 0;
  // Gives back a DC from AcquireScreenDC (window 0) or AcquireWindowDC.
  virtual void ReleaseDeviceContext(Handle window, Handle dc) = 0;
  // A white picture; raises EOutOfResources when the system has no room.
  virtual std::unique_ptr<Image> CreateImage(int32_t width, int32_t height) = 0;
  // Copies the picture's size from (0, 0) of the DC into it, 1:1.
  virtual void CopyPixels(Handle dc, Image& image) = 0;
  virtual void Beep() = 0;
};
