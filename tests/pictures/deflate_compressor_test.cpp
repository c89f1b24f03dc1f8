#include "pictures/deflate_compressor.h"

#include <gtest/gtest.h>
#include <libdeflate.h>

#include <memory>
#include <string>
#include <vector>

#if defined(QV_DEFLATE_SSE2)
#include "pictures/processor_sse2.h"
#endif

namespace {

using Bytes = std::vector<uint8_t>;

Bytes Compress(const Bytes& input, DeflateBuild build) {
  DeflateCompressor compressor(6, build);
  Bytes out(compressor.Bound(input.size()));
  out.resize(compressor.Compress(input.data(), input.size(), out.data(), out.size()));
  return out;
}

struct DecompressorRelease {
  void operator()(libdeflate_decompressor* d) const { libdeflate_free_decompressor(d); }
};

Bytes Decompress(const Bytes& stream, size_t size) {
  std::unique_ptr<libdeflate_decompressor, DecompressorRelease> d(libdeflate_alloc_decompressor());
  Bytes out(size);
  size_t got = 0;
  EXPECT_EQ(
      libdeflate_deflate_decompress(d.get(), stream.data(), stream.size(), out.data(), out.size(), &got),
      LIBDEFLATE_SUCCESS);
  out.resize(got);
  return out;
}

// Where the 32-bit program carries libdeflate's compressor built for SSE2, it
// takes that build on a processor with SSE2, and the plain one where asked.
TEST(DeflateCompressor, TakesTheBuildForSse2WhereTheProcessorHasIt) {
#if defined(QV_DEFLATE_SSE2)
  EXPECT_STREQ(DeflateCompressor(6).BuildName(), ProcessorHasSse2() ? "SSE2" : "plain");
#else
  EXPECT_STREQ(DeflateCompressor(6).BuildName(), "plain");
#endif
  EXPECT_STREQ(DeflateCompressor(6, DeflateBuild::kPlain).BuildName(), "plain");
}

// Text of words from a small vocabulary and of noise: matches of every length
// and distance, for the compressor to choose among as far as its level lets it.
Bytes Words(size_t size) {
  static const char* kWords[] = {"capture ", "screen ", "window ", "picture ", "folder\n", "prefix ", "PNG "};
  Bytes bytes;
  uint32_t seed = 7;
  while (bytes.size() < size) {
    seed = seed * 1664525u + 1013904223u;
    if (seed >> 29 == 0)
      bytes.push_back(static_cast<uint8_t>(seed >> 8));
    else
      for (const char* c = kWords[(seed >> 24) % 7]; *c && bytes.size() < size; ++c) bytes.push_back(*c);
  }
  return bytes;
}

// Whichever build compresses, the file is the same: over 1 MiB (the window
// slid many times), each build's stream is the other's byte for byte, and
// decodes back; and so is the stream of nothing.
TEST(DeflateCompressor, EveryBuildMakesTheSameBytes) {
  const Bytes words = Words(1 << 20);
  const Bytes fastest = Compress(words, DeflateBuild::kFastest);
  ASSERT_FALSE(fastest.empty());
  EXPECT_TRUE(fastest == Compress(words, DeflateBuild::kPlain));
  EXPECT_TRUE(Decompress(fastest, words.size()) == words);
  EXPECT_TRUE(Compress(Bytes(), DeflateBuild::kFastest) == Compress(Bytes(), DeflateBuild::kPlain));
}

}  // namespace
