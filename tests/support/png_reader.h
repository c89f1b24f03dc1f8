#pragma once
// PNG files read back by a decoder that shares no code with the program's
// writer: libpng natively, the Windows Imaging Component on Windows.
#include <cstdint>
#include <string>
#include <vector>

struct DecodedPng {
  int32_t width = 0;
  int32_t height = 0;
  std::vector<uint8_t> rgb;  // rows from the top, red-green-blue, no padding
};

// Raises std::runtime_error with the decoder's own message when the file is not
// a complete 8-bit RGB PNG.
DecodedPng DecodePngFile(const std::string& path);
