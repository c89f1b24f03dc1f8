#pragma once
#include <cstddef>
#include <cstdint>
#include <string>

#include "pictures/bitmap24.h"
#include "pictures/files.h"

// Uncompressed 24-bit BMP: 14-byte file header, 40-byte information header and
// the picture's storage byte for byte. An empty picture leaves a file of length 0.
void WriteBmpFile(const Bitmap24& image, OutputFile& file);

// The 40-byte information header (BITMAPINFOHEADER) of the picture, which both a
// BMP file and a device-independent bitmap on the clipboard (CF_DIB) put before
// the picture's storage.
constexpr size_t kBmpInfoHeaderSize = 40;
void PutBmpInfoHeader(const Bitmap24& image, uint8_t* header);
