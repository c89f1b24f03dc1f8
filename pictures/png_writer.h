#pragma once
#include <string>

#include "pictures/bitmap24.h"
#include "pictures/files.h"

// PNG, 8 bits per channel, RGB, no alpha, not interlaced: the picture's pixels
// exactly. Rows are filtered a strip at a time, each strip compressed by
// libdeflate and written as its own IDAT chunk, so the memory a picture needs
// beyond its pixels stays small whatever its size. An empty picture leaves a
// file of length 0. Raises EWriteError, EOutOfMemory or EDeflateStream.
void WritePngFile(const Bitmap24& image, const std::string& fileName);
void WritePngFile(const Bitmap24& image, OutputFile& file);
