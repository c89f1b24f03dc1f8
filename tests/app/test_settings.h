#pragma once
#include "settings/capture_settings.h"
#include "tests/support/test_files.h"

// Settings that write into a scratch directory.
inline CaptureSettings SettingsInto(const TempDir& dir, bool captureScreen, bool bmp) {
  CaptureSettings settings;
  settings.FCaptureScreen = captureScreen;
  settings.FSaveBMPFormat = bmp;
  settings.FPath = dir.Path();
  return settings;
}
