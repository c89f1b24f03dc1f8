#pragma once
// Reading back what the JPEG writer produced: the marker segments up to the scan,
// and the decoded picture (top-down, red-green-blue).
#include <cstddef>
#include <cstdint>
#include <vector>

struct JpegSegment {
  uint8_t marker;                // the byte after 0xFF
  std::vector<uint8_t> payload;  // after the length field; empty for SOI
  uint16_t length;               // the length field, 0 for SOI
};

// SOI and every segment up to and including SOS.
std::vector<JpegSegment> ReadSegmentsUpToScan(const std::vector<uint8_t>& jpeg);

struct DecodedPicture {
  int width = 0;
  int height = 0;
  std::vector<uint8_t> rgb;  // top row first
  const uint8_t* At(int x, int y) const { return &rgb[(static_cast<size_t>(y) * width + x) * 3]; }
};

// Throws std::runtime_error when libjpeg refuses the data.
DecodedPicture DecodeJpeg(const std::vector<uint8_t>& jpeg);
