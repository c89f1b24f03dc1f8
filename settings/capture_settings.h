#pragma once
// The four settings the main window holds for the life of the process.
#include <string>

struct CaptureSettings {
  bool FCaptureScreen = false;  // true: the whole screen; false: the foreground window
  bool FSaveBMPFormat = false;  // true: BMP; false: JPEG
  std::string FPath;            // output directory, normally ending in a backslash
  std::string FPrefix = "Screen";
};
