#pragma once
#include <cstdint>
#include <string>

#include "pictures/bitmap24.h"
#include "pictures/files.h"
#include "pictures/webp_error.h"

// Lossless WebP, 8 bits per channel, no alpha: the picture's pixels exactly,
// coded by libwebp. The encoder builds the whole stream in memory and hands it
// over in a few pieces, each written to the file as it comes. An empty picture
// leaves a file of length 0, as the other formats do. Raises EWriteError,
// EOutOfMemory, EWebPTooLarge for a picture wider or higher than the format
// holds, or EWebP for any other failure of the encoder.
void WriteWebPFile(const Bitmap24& image, OutputFile& file);

// libwebp's lossless preset the program writes at, chosen by
// scripts/bench-webp.sh: level 1 (method 1, quality 20) makes files of a
// third or so of libpng's on desktops in about 0.6 of its time on one core;
// level 0 makes files twice as large, level 2 saves a tenth more for twice the
// time, and the higher levels little more for many times it.
inline constexpr int kWebPLevel = 1;

struct WebPWriteOptions {
  int level = kWebPLevel;  // libwebp's lossless preset, 0 (fastest) to 9
  bool threads = true;     // the encoder's second thread, where its effort has work for one
};
void WriteWebPFile(const Bitmap24& image, OutputFile& file, const WebPWriteOptions& options);

// The width and the height a WebP file holds at most.
inline constexpr int32_t kWebPMaxDimension = 16383;
