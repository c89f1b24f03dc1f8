#pragma once
// WebP files read back by libwebp's own decoder, natively and on Windows.
#include <cstdint>
#include <string>
#include <vector>

struct DecodedWebP {
  int32_t width = 0;
  int32_t height = 0;
  std::vector<uint8_t> rgb;  // rows from the top, red-green-blue, no padding
};

// Raises std::runtime_error when the file is not a complete lossless WebP
// picture without alpha, or when anything follows its last chunk.
DecodedWebP DecodeWebPFile(const std::string& path);
