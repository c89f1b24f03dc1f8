#pragma once
// The plain libpng sequence at its defaults (zlib's default level, libpng's
// choice of filter for each row) from bottom-up BGR rows into a file: the
// yardstick the benchmarks hold the PNG writer against.
#include <png.h>

#include <cstdint>
#include <cstdio>

// Other settings of zlib and libpng than their defaults, for the benchmark's
// other candidates; -1 leaves one as it is.
struct PngTuning {
  int level = -1;     // zlib's compression level
  int strategy = -1;  // zlib's strategy (Z_RLE, ...)
  int filters = -1;   // the row filters libpng may choose from (PNG_FILTER_SUB, ...)
};

// False when libpng reports an error or the file cannot be written. Only plain
// data lives in this frame, which libpng's error exit jumps out of.
inline bool BarePngWrite(FILE* file, const uint8_t* bottomUpRows, int width, int height, size_t stride,
                         png_malloc_ptr allocate = nullptr, png_free_ptr release = nullptr,
                         PngTuning tuning = PngTuning()) {
  png_structp png =
      png_create_write_struct_2(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr, nullptr, allocate, release);
  if (!png) return false;
  png_infop info = png_create_info_struct(png);
  if (!info || setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, &info);
    return false;
  }
  png_init_io(png, file);
  if (tuning.level >= 0) png_set_compression_level(png, tuning.level);
  if (tuning.strategy >= 0) png_set_compression_strategy(png, tuning.strategy);
  if (tuning.filters >= 0) png_set_filter(png, PNG_FILTER_TYPE_BASE, tuning.filters);
  png_set_IHDR(png, info, static_cast<png_uint_32>(width), static_cast<png_uint_32>(height), 8,
               PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  png_write_info(png, info);
  png_set_bgr(png);
  for (int row = height - 1; row >= 0; --row)
    png_write_row(png, const_cast<png_bytep>(bottomUpRows + stride * static_cast<size_t>(row)));
  png_write_end(png, info);
  png_destroy_write_struct(&png, &info);
  return true;
}
