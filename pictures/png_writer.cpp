#include "pictures/png_writer.h"

#include <libdeflate.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <new>

#include "base/checked_math.h"
#include "base/errors.h"
#include "base/messages.h"
#include "pictures/deflate_join.h"
#include "pictures/deflate_stream_error.h"

namespace {

// libdeflate's default level: on screen pictures as small as zlib's best
// default, in a fraction of its time.
constexpr int kCompressionLevel = 6;
// Input of about this many bytes per strip: the compressor's window gains
// little beyond it, and the buffers stay small.
constexpr size_t kStripBytes = 256 * 1024;
// A zlib header for deflate with a 32 KiB window at the default level.
constexpr uint8_t kZlibHeader[2] = {0x78, 0x9C};
constexpr uint8_t kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
constexpr size_t kChunkOverhead = 12;  // length, type, CRC
constexpr uint8_t kFilterSub = 1;

struct CompressorRelease {
  void operator()(libdeflate_compressor* compressor) const { libdeflate_free_compressor(compressor); }
};
using UniqueCompressor = std::unique_ptr<libdeflate_compressor, CompressorRelease>;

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

// One row as PNG stores it: the filter type, then red-green-blue with each
// byte less the same channel of the pixel to its left. On screens, where runs
// of one colour and repeated glyphs abound, this alone compresses as well as
// choosing a filter for each row, at a fraction of the cost.
void FilterRow(const uint8_t* bgr, int32_t width, uint8_t* out) {
  out[0] = kFilterSub;
  uint8_t* rgb = out + 1;
  for (int32_t x = 0; x < width; ++x, bgr += 3, rgb += 3) {
    rgb[0] = bgr[2];
    rgb[1] = bgr[1];
    rgb[2] = bgr[0];
  }
  const size_t bytes = static_cast<size_t>(width) * 3;
  rgb = out + 1;
  for (size_t i = bytes; i-- > 3;) rgb[i] = static_cast<uint8_t>(rgb[i] - rgb[i - 3]);
}

}  // namespace

void WritePngFile(const Bitmap24& image, const std::string& fileName) {
  OutputFile file = OutputFile::Create(fileName);
  WritePngFile(image, file);
}

void WritePngFile(const Bitmap24& image, OutputFile& file) {
  if (image.Empty()) return;
  const size_t rowBytes =
      checked::Add<size_t>(checked::Mul<size_t>(static_cast<size_t>(image.Width()), 3), 1);
  const int32_t stripRows = static_cast<int32_t>(
      std::max<size_t>(1, std::min<size_t>(kStripBytes / rowBytes, static_cast<size_t>(image.Height()))));
  const size_t stripBytes = checked::Mul<size_t>(rowBytes, static_cast<size_t>(stripRows));

  UniqueCompressor compressor(libdeflate_alloc_compressor(kCompressionLevel));
  if (!compressor) throw EOutOfMemory(messages::kOutOfMemory);
  std::unique_ptr<uint8_t[]> rows = Allocate(stripBytes);
  // The chunk around each strip's stream: the zlib header before the first,
  // the joint after every other one, the checksum after the last.
  const size_t streamRoom = libdeflate_deflate_compress_bound(compressor.get(), stripBytes);
  const size_t chunkRoom =
      checked::Add<size_t>(streamRoom, sizeof kZlibHeader + kDeflateContinuationBytes + 4 + kChunkOverhead);
  std::unique_ptr<uint8_t[]> chunk = Allocate(chunkRoom);

  WriteHeader(file, image);
  uint32_t adler = 1;
  // PNG rows run from the top; storage rows from the bottom.
  for (int32_t top = 0; top < image.Height(); top += stripRows) {
    const int32_t count = std::min(stripRows, image.Height() - top);
    for (int32_t i = 0; i < count; ++i)
      FilterRow(image.StorageRow(image.Height() - 1 - (top + i)), image.Width(), rows.get() + rowBytes * i);
    const size_t inputBytes = rowBytes * static_cast<size_t>(count);
    adler = libdeflate_adler32(adler, rows.get(), inputBytes);

    uint8_t* data = chunk.get() + 8;
    size_t size = 0;
    if (top == 0) {
      std::memcpy(data, kZlibHeader, sizeof kZlibHeader);
      size = sizeof kZlibHeader;
    }
    const size_t streamBytes =
        libdeflate_deflate_compress(compressor.get(), rows.get(), inputBytes, data + size, streamRoom);
    if (streamBytes == 0) throw EDeflateStream(messages::kDeflateStreamError);
    const bool last = top + count == image.Height();
    if (last) {
      size += streamBytes;
      PutBigEndian(data + size, adler);
      size += 4;
    } else {
      size += MakeContinuable(data + size, streamBytes);
    }
    WriteChunk(file, chunk.get(), "IDAT", size);
  }
  uint8_t end[kChunkOverhead];
  WriteChunk(file, end, "IEND", 0);
}
