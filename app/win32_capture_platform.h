#pragma once
#include "app/capture_platform.h"

// The capture's window-system calls: GDI and USER.
class Win32CapturePlatform : public CapturePlatform {
 public:
  void ShowBusyCursor() override;
  void ShowDefaultCursor() override;
  Handle AcquireScreenDC() override;
  void ScreenSize(int32_t& width, int32_t& height) override;
  Handle ForegroundWindow() override;
  bool WindowBounds(Handle window, Rect& rect) override;
  Handle AcquireWindowDC(Handle window) override;
  void ReleaseDeviceContext(Handle window, Handle dc) override;
  std::unique_ptr<Image> CreateImage(int32_t width, int32_t height) override;
  void CopyPixels(Handle dc, Image& image) override;
  void Beep() override;
};
