#pragma once
#include <cstddef>
#include <cstdint>
#include <string>

#include "base/reserved_buffer.h"
#include "pictures/bitmap24.h"
#include "pictures/files.h"
#include "pictures/jpeg_error.h"

// A finished JPEG stream in memory.
struct JpegStream {
  ReservedBuffer buffer;
  size_t size = 0;
  const uint8_t* Data() const { return buffer.Data(); }
};

// Baseline JFIF at the given quality (1 to 100) with libjpeg's defaults: YCbCr
// 4:2:0, standard Huffman tables, integer DCT. Empty picture: empty stream.
// Raises EJPEG, EStreamError or EOutOfMemory.
JpegStream EncodeJpeg(const Bitmap24& image, int quality);
// The same, with the output buffer starting at initialCapacity bytes (0 counts as
// 1) and growing in place whenever it fills; the stream does not depend on it.
JpegStream EncodeJpeg(const Bitmap24& image, int quality, size_t initialCapacity);

// Creates the file, encodes the whole picture in memory, then writes it in one
// go; a short write raises EWriteError.
void WriteJpegFile(const Bitmap24& image, OutputFile& file, int quality);
