#pragma once
#include <windows.h>

#include "base/handles_win32.h"
#include "screen_copy/capture_platform.h"

// The capture's window-system calls: GDI, USER and the desktop window manager.
// While it lives, its thread sees the screen in physical pixels (per-monitor
// awareness where Windows has it), so sizes and places match the pixels copied
// on scaled and mixed-scale displays (see win32_dpi_awareness.h).
class Win32CapturePlatform : public CapturePlatform {
 public:
  Win32CapturePlatform();
  ~Win32CapturePlatform() override;
  Win32CapturePlatform(const Win32CapturePlatform&) = delete;
  Win32CapturePlatform& operator=(const Win32CapturePlatform&) = delete;

  void ShowBusyCursor() override;
  void ShowDefaultCursor() override;
  Handle AcquireScreenDC() override;
  void ReleaseScreenDC(Handle dc) override;
  void ScreenSize(int32_t& width, int32_t& height) override;
  Rect VirtualScreen() override;
  bool Displays(std::vector<Rect>& displays) override;
  Handle ForegroundWindow() override;
  bool IsMinimized(Handle window) override;
  bool IsCloaked(Handle window) override;
  bool IsMaximized(Handle window) override;
  bool VisibleFrame(Handle window, Rect& rect) override;
  bool WorkAreaOf(Handle window, Rect& rect) override;
  std::unique_ptr<Image> CreateImage(int32_t width, int32_t height) override;
  void CopyPixels(Handle dc, int32_t left, int32_t top, Image& image) override;
  void Beep() override;
  bool TakePointer(Pointer& pointer) override;
  void ReleasePointer(Handle shape) override;
  void DrawPointer(Handle shape, int32_t left, int32_t top, Image& image) override;
  ClipboardResult PutOnClipboard(const Bitmap24& picture) override;
  uint32_t Milliseconds() override;
  void Sleep(uint32_t milliseconds) override;

 private:
  HANDLE previousAwareness_ = nullptr;  // the thread's DPI awareness context before, to restore
  // Owns the clipboard while the picture goes on it; made only then.
  UniqueWindow clipboardOwner_;
};
