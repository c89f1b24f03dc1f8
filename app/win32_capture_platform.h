#pragma once
#include "app/capture_platform.h"

// The capture's window-system calls: GDI and USER.
class Win32CapturePlatform : public CapturePlatform {
 public:
  void ShowBusyCursor() override;
  void ShowDefaultCursor() override;
  Handle GetScreenDC() override;
  void GetScreenSize(int32_t& width, int32_t& height) override;
  Handle GetForegroundWindow() override;
  bool GetWindowRect(Handle window, Rect& rect) override;
  Handle GetWindowDC(Handle window) override;
  void ReleaseDC(Handle window, Handle dc) override;
  std::unique_ptr<Bitmap24> CreateImage(int32_t width, int32_t height) override;
  void CopyPixels(Handle dc, Bitmap24& image) override;
  void Beep() override;
};
