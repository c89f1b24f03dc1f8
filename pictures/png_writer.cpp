#include "pictures/png_writer.h"

#include <libdeflate.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <new>
#include <optional>
#include <thread>
#include <vector>

#include "base/checked_math.h"
#include "base/errors.h"
#include "base/messages.h"
#include "pictures/deflate_compressor.h"
#include "pictures/deflate_join.h"
#include "pictures/deflate_stream_error.h"
#include "pictures/ordered_work.h"
#include "pictures/png_row_filter.h"

namespace {

// libdeflate's level 6: on screen pictures as small as zlib's best default, in
// a fraction of its time.
constexpr int kCompressionLevel = 6;
// Input of about this many bytes per strip: the compressor's window gains
// little beyond it, and the buffers stay small.
constexpr size_t kStripBytes = 256 * 1024;
// libdeflate's compressor at that level holds this much with its allocator's
// overhead (668,295 bytes measured for 1.14, in both programs).
constexpr size_t kCompressorBytes = 680 * 1024;
// The writer may hold up to this part of the picture's own bytes beside it
// (kShareNumerator / kShareDenominator), or this much a thread, whichever is
// more: a thread (a compressor and two strips, some 1.2 MB) is worth its memory
// on every picture of more than one strip, for a program that lives a fraction
// of a second.
constexpr size_t kShareNumerator = 3, kShareDenominator = 10;
constexpr size_t kBytesAThread = 1500 * 1000;
// Strips that compress to little are gathered into chunks of up to this many
// bytes: each chunk costs 12 bytes, many on a near-empty screen.
constexpr size_t kGatherBytes = 32 * 1024;
// A zlib header for deflate with a 32 KiB window at the default level.
constexpr uint8_t kZlibHeader[2] = {0x78, 0x9C};
constexpr uint8_t kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
constexpr size_t kChunkOverhead = 12;  // length, type, CRC
constexpr size_t kChunkHead = 8;       // length, type

std::unique_ptr<uint8_t[]> Allocate(size_t size) {
  std::unique_ptr<uint8_t[]> bytes(new (std::nothrow) uint8_t[size]);
  if (!bytes) throw EOutOfMemory(messages::kOutOfMemory);
  return bytes;
}

void PutBigEndian(uint8_t* out, uint32_t value) {
  out[0] = static_cast<uint8_t>(value >> 24);
  out[1] = static_cast<uint8_t>(value >> 16);
  out[2] = static_cast<uint8_t>(value >> 8);
  out[3] = static_cast<uint8_t>(value);
}

// Fills in the length, type and CRC around the data placed at chunk + 8, and
// writes the whole chunk in one call.
void WriteChunk(OutputFile& file, uint8_t* chunk, const char* type, size_t dataSize) {
  if (dataSize > 0x7FFFFFFFu) checked::Overflow();
  PutBigEndian(chunk, static_cast<uint32_t>(dataSize));
  std::memcpy(chunk + 4, type, 4);
  PutBigEndian(chunk + 8 + dataSize, libdeflate_crc32(0, chunk + 4, dataSize + 4));
  file.Write(chunk, dataSize + kChunkOverhead);
}

void WriteHeader(OutputFile& file, const Bitmap24& image) {
  file.Write(kSignature, sizeof kSignature);
  uint8_t chunk[13 + kChunkOverhead] = {};
  PutBigEndian(chunk + 8, static_cast<uint32_t>(image.Width()));
  PutBigEndian(chunk + 12, static_cast<uint32_t>(image.Height()));
  chunk[16] = 8;  // bits per channel
  chunk[17] = 2;  // RGB; compression, filter method and interlacing all 0
  WriteChunk(file, chunk, "IHDR", 13);
}

size_t StripsOf(int32_t width, int32_t height) {
  const size_t stripRows = static_cast<size_t>(PngStripRows(width));
  return (static_cast<size_t>(height) + stripRows - 1) / stripRows;
}

size_t StripsOf(const Bitmap24& image) {
  return StripsOf(image.Width(), image.Height());
}

// What one thread needs for a strip: the filtered rows, the chunk around
// their stream, and its own compressor.
struct StripWorker {
  std::optional<DeflateCompressor> compressor;
  std::unique_ptr<uint8_t[]> rows;
  std::unique_ptr<uint8_t[]> rowScratch;
  std::unique_ptr<uint8_t[]> chunk;
  size_t inputBytes = 0;
  size_t streamBytes = 0;
};

// The chunk buffer: the chunk's head, room for the zlib header (used by the
// first strip only), the strip's stream, the joint after every strip but the
// last, the checksum after the last, and the CRC.
constexpr size_t kStreamOffset = kChunkHead + sizeof kZlibHeader;

class StripWriter {
 public:
  StripWriter(const Bitmap24& image, OutputFile& file, unsigned workers)
      : image_(image),
        file_(file),
        rowBytes_(FilteredRowBytes(image.Width())),
        stripRows_(PngStripRows(image.Width())),
        strips_(StripsOf(image)),
        workers_(workers) {
    const size_t stripBytes =
        checked::Mul<size_t>(rowBytes_, static_cast<size_t>(std::min(stripRows_, image.Height())));
    for (StripWorker& worker : workers_) {
      worker.compressor.emplace(kCompressionLevel);
      if (streamRoom_ == 0) streamRoom_ = worker.compressor->Bound(stripBytes);
      worker.rows = Allocate(stripBytes);
      worker.rowScratch = Allocate(rowBytes_);
      worker.chunk =
          Allocate(checked::Add<size_t>(streamRoom_, kStreamOffset + kDeflateContinuationBytes + 4 + 4));
    }
  }

  size_t Strips() const { return strips_; }

  // Filters and compresses one strip; on any thread.
  void Compress(size_t strip, unsigned workerNumber) {
    StripWorker& worker = workers_[workerNumber];
    const int32_t top = static_cast<int32_t>(strip) * stripRows_;
    const int32_t count = std::min(stripRows_, image_.Height() - top);
    // PNG rows run from the top; storage rows from the bottom.
    for (int32_t i = 0; i < count; ++i) {
      const int32_t row = image_.Height() - 1 - (top + i);
      FilterPngRow(image_.StorageRow(row), top + i == 0 ? nullptr : image_.StorageRow(row + 1),
                   image_.Width(), worker.rows.get() + rowBytes_ * static_cast<size_t>(i),
                   worker.rowScratch.get());
    }
    worker.inputBytes = rowBytes_ * static_cast<size_t>(count);
    uint8_t* stream = worker.chunk.get() + kStreamOffset;
    worker.streamBytes =
        worker.compressor->Compress(worker.rows.get(), worker.inputBytes, stream, streamRoom_);
    if (worker.streamBytes == 0) throw EDeflateStream(messages::kDeflateStreamError);
    if (strip + 1 < strips_) worker.streamBytes = MakeContinuable(stream, worker.streamBytes);
  }

  // Writes a compressed strip into the file, in order, on the writer's thread.
  void Write(size_t strip, unsigned workerNumber) {
    StripWorker& worker = workers_[workerNumber];
    adler_ = libdeflate_adler32(adler_, worker.rows.get(), worker.inputBytes);
    uint8_t* chunk = worker.chunk.get() + sizeof kZlibHeader;
    size_t size = worker.streamBytes;
    if (strip == 0) {
      chunk = worker.chunk.get();
      std::memcpy(chunk + kChunkHead, kZlibHeader, sizeof kZlibHeader);
      size += sizeof kZlibHeader;
    }
    if (strip + 1 == strips_) {
      PutBigEndian(chunk + kChunkHead + size, adler_);
      size += 4;
    }
    if (size <= kGatherBytes) {
      if (gathered_ + size > kGatherBytes) WriteGathered();
      std::memcpy(gather_.get() + kChunkHead + gathered_, chunk + kChunkHead, size);
      gathered_ += size;
    } else {
      WriteGathered();
      WriteChunk(file_, chunk, "IDAT", size);
    }
    if (strip + 1 == strips_) WriteGathered();
  }

 private:
  void WriteGathered() {
    if (gathered_ == 0) return;
    WriteChunk(file_, gather_.get(), "IDAT", gathered_);
    gathered_ = 0;
  }

  const Bitmap24& image_;
  OutputFile& file_;
  const size_t rowBytes_;
  const int32_t stripRows_;
  const size_t strips_;
  std::vector<StripWorker> workers_;
  size_t streamRoom_ = 0;
  uint32_t adler_ = 1;
  std::unique_ptr<uint8_t[]> gather_ = Allocate(kGatherBytes + kChunkOverhead);
  size_t gathered_ = 0;
};

unsigned ThreadsFor(const Bitmap24& image, const PngWriteOptions& options) {
  unsigned threads = options.threads != 0 ? options.threads : PngThreadsFor(image);
  if (options.crew) threads = std::min(threads, options.crew->Waiting());
  return static_cast<unsigned>(std::max<size_t>(1, std::min<size_t>(threads, StripsOf(image))));
}

}  // namespace

unsigned PngThreadsFor(const Bitmap24& image) {
  return PngThreadsFor(image.Width(), image.Height());
}

unsigned PngThreadsFor(int32_t width, int32_t height) {
  if (width <= 0 || height <= 0) return 1;
  // The picture's bytes as Bitmap24 keeps them; a size it refuses gets one thread.
  const uint64_t storage =
      (uint64_t{24} * static_cast<uint64_t>(width) + 31) / 32 * 4 * static_cast<uint64_t>(height);
  if (storage > 0xFFFFFFFFu) return 1;
  // A thread's compressor, filtered rows, their stream (a little more than the
  // rows) and one row of scratch; the chunks gathered once for the picture.
  const size_t rowBytes = FilteredRowBytes(width);
  const size_t stripBytes = rowBytes * static_cast<size_t>(PngStripRows(width));
  const size_t threadBytes = kCompressorBytes + 2 * stripBytes + rowBytes + kChunkOverhead;
  const size_t writerBytes = kGatherBytes + kChunkOverhead;
  const size_t share = static_cast<size_t>(storage) / kShareDenominator * kShareNumerator;
  uint64_t threads =
      std::min<uint64_t>(std::max(1u, std::thread::hardware_concurrency()), StripsOf(width, height));
  while (threads > 1 &&
         writerBytes + threads * threadBytes > std::max<uint64_t>(share, threads * kBytesAThread))
    --threads;
  // As few as compress the strips in as many turns: 24 strips take two turns
  // on 12 threads as on 15, and a thread more costs its making, its buffers
  // and its wake-ups (under Wine more than a strip's compression).
  const uint64_t strips = StripsOf(width, height), turns = (strips + threads - 1) / threads;
  return static_cast<unsigned>((strips + turns - 1) / turns);
}

std::unique_ptr<WorkCrew> MakePngCrew(int32_t width, int32_t height) {
  const unsigned threads = PngThreadsFor(width, height);
  if (threads <= 1) return nullptr;
  return std::make_unique<WorkCrew>(threads);
}

int32_t PngStripRows(int32_t width) {
  const size_t rowBytes = FilteredRowBytes(width);
  return static_cast<int32_t>(std::max<size_t>(1, std::min<size_t>(kStripBytes / rowBytes, INT32_MAX)));
}

void WritePngFile(const Bitmap24& image, OutputFile& file) {
  WritePngFile(image, file, PngWriteOptions());
}

void WritePngFile(const Bitmap24& image, OutputFile& file, const PngWriteOptions& options) {
  if (image.Empty()) return;
  const unsigned threads = ThreadsFor(image, options);
  StripWriter writer(image, file, threads);
  WriteHeader(file, image);
  RunInOrder(
      writer.Strips(), threads, [&](size_t strip, unsigned worker) { writer.Compress(strip, worker); },
      [&](size_t strip, unsigned worker) { writer.Write(strip, worker); }, options.crew);
  uint8_t end[kChunkOverhead];
  WriteChunk(file, end, "IEND", 0);
}
