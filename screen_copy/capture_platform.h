#pragma once
// The window system as the capture uses it: GDI and USER in the program, a
// recording fake in tests. Its names are its own, so the real calls behind it
// need no "::".
#include <cstdint>
#include <memory>
#include <vector>

#include "pictures/bitmap24.h"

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

  // All sizes and places are in physical pixels of the screen.
  virtual ~CapturePlatform() = default;
  virtual void ShowBusyCursor() = 0;
  virtual void ShowDefaultCursor() = 0;
  // A DC over the whole desktop in screen coordinates, whose origin is the
  // top-left corner of the primary display.
  virtual Handle AcquireScreenDC() = 0;
  virtual void ReleaseScreenDC(Handle dc) = 0;
  // The size of the primary display.
  virtual void ScreenSize(int32_t& width, int32_t& height) = 0;
  // The bounds of all displays together, as the system keeps them apart from
  // the list below: for when the displays cannot be listed.
  virtual Rect VirtualScreen() = 0;
  // Each display's whole rectangle (not its work area), in any order; false
  // when the system cannot list them.
  virtual bool Displays(std::vector<Rect>& displays) = 0;
  virtual Handle ForegroundWindow() = 0;
  virtual bool IsMinimized(Handle window) = 0;
  // Not minimised, yet not shown either: on another virtual desktop, or an app
  // the system has suspended. False where the system cannot tell.
  virtual bool IsCloaked(Handle window) = 0;
  virtual bool IsMaximized(Handle window) = 0;
  // The frame the user sees, title bar included and the invisible resize
  // borders left out where the system draws them; false on failure.
  virtual bool VisibleFrame(Handle window, Rect& rect) = 0;
  // The work area of the display the window is on: the display less its
  // taskbar and docked bars, the room a maximised window fills; false on failure.
  virtual bool WorkAreaOf(Handle window, Rect& rect) = 0;
  // A white picture; raises EOutOfResources when the system has no room.
  virtual std::unique_ptr<Image> CreateImage(int32_t width, int32_t height) = 0;
  // Copies the picture's size from (left, top) of the DC into it, 1:1; raises
  // the system's error when the copy fails.
  virtual void CopyPixels(Handle dc, int32_t left, int32_t top, Image& image) = 0;
  virtual void Beep() = 0;

  // The mouse pointer as the user sees it now: a copy of its current shape, to
  // be given back to ReleasePointer, and where the shape's top-left corner is on
  // the screen (the pointer's place less its hot spot). False when the pointer
  // is hidden, when the system draws none while touch or pen is used, and when
  // its shape cannot be had.
  struct Pointer {
    Handle shape;
    int32_t left, top;
  };
  virtual bool TakePointer(Pointer& pointer) = 0;
  virtual void ReleasePointer(Handle shape) = 0;
  // Draws the shape into the picture as the system draws the pointer, its
  // top-left corner at (left, top) of the picture; what falls outside the
  // picture is left out. A shape that cannot be drawn leaves the picture as it
  // is: the picture is worth more than the pointer in it.
  virtual void DrawPointer(Handle shape, int32_t left, int32_t top, Image& image) = 0;

  // Puts the picture on the clipboard as a 24-bit device-independent bitmap
  // (CF_DIB) in place of what is there, owned by a window of the program; it
  // stays there when the program ends.
  enum class ClipboardResult { Done, Held, Failed };  // Held: another program has it open
  virtual ClipboardResult PutOnClipboard(const Bitmap24& picture) = 0;
  // A clock in milliseconds, for waiting a while; and the wait.
  virtual uint32_t Milliseconds() = 0;
  virtual void Sleep(uint32_t milliseconds) = 0;
};
