// Any bytes as a compressed stream, and any bytes compressed in two parts: the
// walk through a stream's blocks finds the end of every stream zlib reads whole
// (zlib holds to the format strictly; libdeflate's decoder also takes codes no
// compressor writes) and never reads past the bytes it is given, and two parts
// joined are one stream of both.
#include <libdeflate.h>
#include <zlib.h>

#include <memory>
#include <string>
#include <vector>

#include "fuzz/support/property.h"
#include "pictures/deflate_join.h"
#include "pictures/deflate_stream_error.h"

namespace {
struct CompressorRelease {
  void operator()(libdeflate_compressor* c) const { libdeflate_free_compressor(c); }
};
struct DecompressorRelease {
  void operator()(libdeflate_decompressor* d) const { libdeflate_free_decompressor(d); }
};

// One compressor for each level, made once: making one costs far more than a small input.
std::vector<uint8_t> Compress(const std::string& data, int level) {
  static std::unique_ptr<libdeflate_compressor, CompressorRelease> compressors[10];
  auto& c = compressors[level];
  if (!c) c.reset(libdeflate_alloc_compressor(level));
  std::vector<uint8_t> out(libdeflate_deflate_compress_bound(c.get(), data.size()) +
                           kDeflateContinuationBytes);
  out.resize(libdeflate_deflate_compress(c.get(), data.data(), data.size(), out.data(), out.size()));
  return out;
}
}  // namespace

void CheckProperties(const std::string& input) {
  static std::unique_ptr<libdeflate_decompressor, DecompressorRelease> d(libdeflate_alloc_decompressor());
  const auto* bytes = reinterpret_cast<const uint8_t*>(input.data());

  // The input as a stream: zlib reading it to its last byte and the walk agree
  // on where it ends.
  static std::vector<uint8_t> out(1 << 16);
  z_stream z = {};
  inflateInit2(&z, -15);
  z.next_in = const_cast<Bytef*>(bytes);
  z.avail_in = static_cast<uInt>(input.size());
  int status;
  do {
    z.next_out = out.data();
    z.avail_out = static_cast<uInt>(out.size());
    status = inflate(&z, Z_NO_FLUSH);
  } while (status == Z_OK && z.avail_in > 0);
  const bool decodes = status == Z_STREAM_END && z.avail_in == 0;
  inflateEnd(&z);
  try {
    const DeflateFinalBlock block = LocateFinalBlock(bytes, input.size());
    Require(block.startBit < block.endBit && (block.endBit + 7) / 8 == input.size(),
            "the final block lies within the stream and ends in its last byte", input);
  } catch (const EDeflateStream&) {
    Require(!decodes, "a stream a decoder reads whole is walked to its end", input);
  }

  // The input in two parts, each compressed on its own, joined.
  if (input.empty()) return;
  const size_t split = static_cast<uint8_t>(input[0]) * input.size() / 256;
  const int level = 1 + static_cast<uint8_t>(input[0]) % 9;
  std::vector<uint8_t> joined = Compress(input.substr(0, split), level);
  const size_t size = joined.size();
  joined.resize(size + kDeflateContinuationBytes);
  joined.resize(MakeContinuable(joined.data(), size));
  const std::vector<uint8_t> second = Compress(input.substr(split), level);
  joined.insert(joined.end(), second.begin(), second.end());
  std::vector<uint8_t> back(input.size() + 1);
  size_t used = 0, produced = 0;
  Require(libdeflate_deflate_decompress_ex(d.get(), joined.data(), joined.size(), back.data(), back.size(),
                                           &used, &produced) == LIBDEFLATE_SUCCESS &&
              used == joined.size() && std::string(back.begin(), back.begin() + produced) == input,
          "two parts joined decode to the whole", input);
}
