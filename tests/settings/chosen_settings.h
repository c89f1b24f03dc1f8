#pragma once
// Settings as the configuration window saves them.
#include <string>

#include "settings/capture_settings.h"

// The source, the format, the prefix and the path chosen, every other choice
// its default.
inline CaptureSettings Chosen(CaptureSource source, PictureFormat format, const std::string& prefix,
                              const std::string& path) {
  CaptureSettings settings;
  ChooseSource(settings, source);
  ChooseFormat(settings, format);
  settings.FPrefix = prefix;
  settings.FPath = path;
  return settings;
}
