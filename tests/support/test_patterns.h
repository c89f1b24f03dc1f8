#pragma once
// Pictures that survive JPEG at quality 100 almost unchanged, for comparing a
// decoded JPEG with its source pixel for pixel.
#include <cstdint>

// Fine grey detail with red drifting slowly across the picture and blue slowly
// down it, as 0x00RRGGBB. Quality 100 keeps every channel within a few steps
// (luminance is stored at full resolution, and the colour changes too smoothly
// for the halved chroma to matter), while a pixel out of place or a swapped
// channel is far off.
inline uint32_t DetailOnDrift(int x, int y, int width, int height) {
  const int detail = ((x * 7 + y * 5) & 127) + 64;
  const int red = detail + x * 120 / width - 60, blue = detail + y * 120 / height - 60;
  return static_cast<uint32_t>(red) << 16 | static_cast<uint32_t>(detail) << 8 | static_cast<uint32_t>(blue);
}

// What quality 100 may change in a channel of DetailOnDrift.
constexpr int kDetailOnDriftJpegLoss = 6;
