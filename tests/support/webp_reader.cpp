#include "tests/support/webp_reader.h"

#include <webp/decode.h>

#include <cstring>
#include <stdexcept>

#include "tests/support/test_files.h"

DecodedWebP DecodeWebPFile(const std::string& path) {
  const std::vector<uint8_t> file = ReadBytes(path);
  // The RIFF header's length covers the whole file after its first 8 bytes.
  if (file.size() < 12 || std::memcmp(file.data(), "RIFF", 4) != 0 ||
      std::memcmp(file.data() + 8, "WEBP", 4) != 0)
    throw std::runtime_error("not a WebP file");
  const uint32_t riffSize = file[4] | file[5] << 8 | file[6] << 16 | static_cast<uint32_t>(file[7]) << 24;
  if (riffSize + 8ull != file.size())
    throw std::runtime_error("RIFF length " + std::to_string(riffSize) + " in a file of " +
                             std::to_string(file.size()));
  WebPBitstreamFeatures features;
  const VP8StatusCode status = WebPGetFeatures(file.data(), file.size(), &features);
  if (status != VP8_STATUS_OK) throw std::runtime_error("WebPGetFeatures: status " + std::to_string(status));
  if (features.format != 2)
    throw std::runtime_error("not lossless: format " + std::to_string(features.format));
  if (features.has_alpha) throw std::runtime_error("has alpha");
  DecodedWebP decoded;
  int width = 0, height = 0;
  uint8_t* rgb = WebPDecodeRGB(file.data(), file.size(), &width, &height);
  if (!rgb) throw std::runtime_error("WebPDecodeRGB failed");
  decoded.width = width;
  decoded.height = height;
  decoded.rgb.assign(rgb, rgb + static_cast<size_t>(width) * height * 3);
  WebPFree(rgb);
  return decoded;
}
