#pragma once
// Patterns that tests paint and find again in a picture, as 0x00RRGGBB.
#include <cstdint>

// A colour of its own for nearly every pixel of a screen: a pixel out of place,
// or a swapped channel, shows.
inline uint32_t FinePattern(int x, int y) {
  return static_cast<uint32_t>((x * 7) & 255) << 16 | static_cast<uint32_t>((y * 5) & 255) << 8 |
         static_cast<uint32_t>((x + y) & 255);
}

// Flat 32-pixel blocks: what survives JPEG at quality 100 nearly unchanged.
inline uint32_t BlockPattern(int x, int y) {
  static const uint32_t colours[] = {0xFF0000, 0x00FF00, 0x0000FF, 0xFFFFFF, 0x000000, 0xFFFF00, 0x808080};
  return colours[(x / 32 + 3 * (y / 32)) % 7];
}

// Fine grey detail with red drifting slowly across the picture and blue slowly
// down it: a picture that survives JPEG at quality 100 almost unchanged, for
// comparing a decoded JPEG with its source pixel for pixel. Quality 100 keeps
// every channel within a few steps (luminance is stored at full resolution, and
// the colour changes too smoothly for the halved chroma to matter), while a
// pixel out of place or a swapped channel is far off.
inline uint32_t DetailOnDrift(int x, int y, int width, int height) {
  const int detail = ((x * 7 + y * 5) & 127) + 64;
  const int red = detail + x * 120 / width - 60, blue = detail + y * 120 / height - 60;
  return static_cast<uint32_t>(red) << 16 | static_cast<uint32_t>(detail) << 8 | static_cast<uint32_t>(blue);
}

// What quality 100 may change in a channel of DetailOnDrift.
constexpr int kDetailOnDriftJpegLoss = 6;
