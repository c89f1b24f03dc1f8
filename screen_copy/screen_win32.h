#pragma once
#include "screen_copy/screen.h"

// The screen through GDI and USER, in physical pixels while the thread is
// per-monitor aware (see PerMonitorThread).
class Win32Screen : public Screen {
 public:
  ScreenDC AcquireScreenDC() override;
  void ReleaseScreenDC(ScreenDC dc) override;
  Rect PrimaryDisplay() override;
  Rect VirtualScreen() override;
  bool Displays(std::vector<Rect>& displays) override;
  std::unique_ptr<SurfaceBitmap> CreateImage(int32_t width, int32_t height) override;
  void CopyPixels(ScreenDC dc, int32_t left, int32_t top, SurfaceBitmap& image) override;
};
