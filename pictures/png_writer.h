#pragma once
#include <cstdint>
#include <memory>
#include <string>

#include "pictures/bitmap24.h"
#include "pictures/files.h"
#include "pictures/ordered_work.h"

// PNG, 8 bits per channel, RGB, no alpha, not interlaced: the picture's pixels
// exactly. Rows are filtered and compressed by libdeflate a strip at a time,
// the strips on every core, and written in order as one
// stream, so the memory a picture needs beyond its pixels stays small whatever
// its size. The strips are cut by the picture's size alone and each is
// compressed on its own, so the file is the same byte for byte whatever the
// number of cores. An empty picture leaves a file of length 0. Raises
// EWriteError, EOutOfMemory or EDeflateStream.
void WritePngFile(const Bitmap24& image, OutputFile& file);

struct PngWriteOptions {
  unsigned threads = 0;  // 0: as PngThreadsFor says; tests and benchmarks set it
  // Threads made beforehand (MakePngCrew): the writer takes up to as many of
  // them as it would make, and makes none of its own.
  WorkCrew* crew = nullptr;
};
void WritePngFile(const Bitmap24& image, OutputFile& file, const PngWriteOptions& options);

// The threads the writer takes for the picture on its own: one for each core
// and strip, as long as all it holds beside the picture (a compressor of some
// 670 KiB and two strips a thread) stays within 3/10 of the picture's bytes or
// 1.5 MB a thread, whichever is more: every core, on pictures narrower than
// some 90,000 pixels (whose rows outgrow a strip).
unsigned PngThreadsFor(const Bitmap24& image);
// The same for a picture of this size, before it is had; 1 for a size no
// picture can have.
unsigned PngThreadsFor(int32_t width, int32_t height);

// The threads the writer takes for a picture of this size, made now, waiting
// and holding nothing until they are given the picture's strips; none where
// it takes one thread.
std::unique_ptr<WorkCrew> MakePngCrew(int32_t width, int32_t height);

// The rows of a strip for pictures of this width; the last strip may be shorter.
int32_t PngStripRows(int32_t width);
