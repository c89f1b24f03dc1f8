#pragma once
#include <string>

#include "pictures/bitmap24.h"
#include "pictures/files.h"

// Uncompressed 24-bit BMP: 14-byte file header, 40-byte information header and
// the picture's storage byte for byte. An empty picture leaves a file of length 0.
void WriteBmpFile(const Bitmap24& image, const std::string& fileName);
void WriteBmpFile(const Bitmap24& image, OutputFile& file);
