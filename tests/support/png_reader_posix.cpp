#include <png.h>

#include <stdexcept>

#include "tests/support/png_reader.h"

DecodedPng DecodePngFile(const std::string& path) {
  png_image image = {};
  image.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_file(&image, path.c_str())) throw std::runtime_error(image.message);
  // Eight bits per channel, colour, no alpha, no palette: what the file holds.
  if (image.format != PNG_FORMAT_RGB) {
    png_image_free(&image);
    throw std::runtime_error("not an 8-bit RGB picture, format " + std::to_string(image.format));
  }
  DecodedPng decoded;
  decoded.width = static_cast<int32_t>(image.width);
  decoded.height = static_cast<int32_t>(image.height);
  decoded.rgb.resize(PNG_IMAGE_SIZE(image));
  if (!png_image_finish_read(&image, nullptr, decoded.rgb.data(), 0, nullptr))
    throw std::runtime_error(image.message);
  return decoded;
}
