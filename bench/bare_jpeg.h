#pragma once
// The plain libjpeg-turbo sequence with the program's parameters (quality 100,
// baseline, library defaults) from bottom-up BGR rows into a malloc'd buffer:
// the yardstick the benchmarks hold the JPEG writer against.

#include <cstddef>
#include <cstdint>

#include "pictures/libjpeg.h"

// The caller frees *buffer with free().
inline void BareJpegEncode(const uint8_t* bottomUpRows, int width, int height, size_t stride,
                           unsigned char** buffer, unsigned long* size) {
  jpeg_compress_struct cinfo;
  jpeg_error_mgr errors;
  cinfo.err = jpeg_std_error(&errors);
  jpeg_create_compress(&cinfo);
  jpeg_mem_dest(&cinfo, buffer, size);
  cinfo.image_width = width;
  cinfo.image_height = height;
  cinfo.input_components = 3;
  cinfo.in_color_space = JCS_EXT_BGR;
  jpeg_set_defaults(&cinfo);
  jpeg_set_quality(&cinfo, 100, TRUE);
  jpeg_start_compress(&cinfo, TRUE);
  for (int row = height - 1; row >= 0; --row) {
    JSAMPROW line = const_cast<JSAMPROW>(bottomUpRows + stride * row);
    jpeg_write_scanlines(&cinfo, &line, 1);
  }
  jpeg_finish_compress(&cinfo);
  jpeg_destroy_compress(&cinfo);
}
