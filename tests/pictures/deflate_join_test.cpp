#include "pictures/deflate_join.h"

#include <gtest/gtest.h>
#include <libdeflate.h>

#include <memory>
#include <string>
#include <vector>

#include "pictures/deflate_stream_error.h"

namespace {

using Bytes = std::vector<uint8_t>;

struct CompressorRelease {
  void operator()(libdeflate_compressor* c) const { libdeflate_free_compressor(c); }
};
struct DecompressorRelease {
  void operator()(libdeflate_decompressor* d) const { libdeflate_free_decompressor(d); }
};

Bytes Compress(const Bytes& input, int level) {
  std::unique_ptr<libdeflate_compressor, CompressorRelease> c(libdeflate_alloc_compressor(level));
  Bytes out(libdeflate_deflate_compress_bound(c.get(), input.size()) + kDeflateContinuationBytes);
  out.resize(libdeflate_deflate_compress(c.get(), input.data(), input.size(), out.data(), out.size()));
  return out;
}

Bytes Noise(size_t size, uint32_t seed) {
  Bytes bytes(size);
  for (auto& b : bytes) b = static_cast<uint8_t>((seed = seed * 1664525u + 1013904223u) >> 24);
  return bytes;
}

// Lines of words from a small vocabulary: many matches, literals of skewed
// frequencies, and so several dynamic blocks in a large input.
Bytes Text(size_t size, uint32_t seed) {
  static const char* kWords[] = {"capture ", "screen ", "window ", "picture ", "folder\n", "prefix ", "PNG "};
  Bytes bytes;
  while (bytes.size() < size) {
    seed = seed * 1664525u + 1013904223u;
    const std::string word = kWords[(seed >> 24) % 7];
    bytes.insert(bytes.end(), word.begin(), word.end());
  }
  bytes.resize(size);
  return bytes;
}

Bytes Concat(const std::vector<Bytes>& parts) {
  Bytes all;
  for (const Bytes& part : parts) all.insert(all.end(), part.begin(), part.end());
  return all;
}

// Each part compressed on its own, all but the last made continuable, the
// streams put one after the other: libdeflate's own decompressor must read
// back all parts as one.
TEST(DeflateJoin, StreamsJoinedAreOneStreamOfAllTheirData) {
  struct Case {
    const char* name;
    std::vector<Bytes> parts;
  };
  const std::vector<Case> cases = {
      {"one byte each (fixed codes)", {Bytes{'a'}, Bytes{'b'}, Bytes{'c'}}},
      {"empty parts", {Bytes{}, Text(1000, 1), Bytes{}}},
      {"zeros", {Bytes(100000, 0), Bytes(70000, 0), Bytes(5, 0)}},
      {"noise (stored blocks)", {Noise(100000, 1), Noise(3, 2), Noise(70001, 3)}},
      {"text over many blocks", {Text(900000, 4), Text(300001, 5), Text(17, 6)}},
      {"noise and text mixed",
       {Concat({Noise(50000, 7), Text(200000, 8)}), Concat({Text(9, 9), Noise(9, 10)}), Text(100, 11)}},
  };
  std::unique_ptr<libdeflate_decompressor, DecompressorRelease> d(libdeflate_alloc_decompressor());
  for (int level : {1, 6, 12}) {
    for (const Case& c : cases) {
      Bytes joined;
      for (size_t i = 0; i < c.parts.size(); ++i) {
        Bytes stream = Compress(c.parts[i], level);
        if (i + 1 < c.parts.size()) {
          const size_t size = stream.size();
          stream.resize(size + kDeflateContinuationBytes);
          stream.resize(MakeContinuable(stream.data(), size));
        }
        joined.insert(joined.end(), stream.begin(), stream.end());
      }
      const Bytes expected = Concat(c.parts);
      Bytes out(expected.size() + 1);
      size_t outSize = 0, inSize = 0;
      ASSERT_EQ(libdeflate_deflate_decompress_ex(d.get(), joined.data(), joined.size(), out.data(),
                                                 out.size(), &inSize, &outSize),
                LIBDEFLATE_SUCCESS)
          << c.name << " at level " << level;
      out.resize(outSize);
      EXPECT_EQ(inSize, joined.size()) << c.name << " at level " << level;
      EXPECT_TRUE(out == expected) << c.name << " at level " << level;
    }
  }
}

TEST(DeflateJoin, FinalBlockOfStreamsMadeByHand) {
  struct Case {
    const char* name;
    Bytes stream;
    size_t startBit, endBit;
  };
  const std::vector<Case> cases = {
      // Final, stored, aligned: length 0 and its complement.
      {"empty stored block", {0x01, 0x00, 0x00, 0xFF, 0xFF}, 0, 40},
      // Final, fixed codes, the 7-bit end code at once.
      {"empty fixed block", {0x03, 0x00}, 0, 10},
      // An ordinary empty stored block, then the final fixed one.
      {"a block before the final one", {0x00, 0x00, 0x00, 0xFF, 0xFF, 0x03, 0x00}, 40, 50},
  };
  for (const Case& c : cases) {
    const DeflateFinalBlock block = LocateFinalBlock(c.stream.data(), c.stream.size());
    EXPECT_EQ(block.startBit, c.startBit) << c.name;
    EXPECT_EQ(block.endBit, c.endBit) << c.name;
  }
}

TEST(DeflateJoin, WhatIsNotOneCompleteStreamIsAnError) {
  const Bytes good = Compress(Text(50000, 12), 6);
  Bytes cut(good.begin(), good.end() - 1);
  Bytes longer = good;
  longer.push_back(0);
  const std::vector<std::pair<const char*, Bytes>> cases = {
      {"cut short", cut},
      {"a byte beyond its end", longer},
      {"reserved block type", {0x07, 0x00}},
      {"stored length without its complement", {0x01, 0x00, 0x00, 0x00, 0x00}},
      {"no final block", {0x00, 0x00, 0x00, 0xFF, 0xFF}},
      // Fixed codes: "folder prefix f", then length code 286, which no stream
      // may hold (found by the fuzz target: libdeflate's decoder takes it).
      {"a length code past the last", {0x4B, 0xCB, 0xCF, 0x49, 0x49, 0x2D, 0x52, 0x28, 0x28, 0x4A, 0x4D, 0xCB,
                                       0xAC, 0x50, 0x48, 0x1B, 0xE7, 0x8D, 0xF2, 0x86, 0x0C, 0x0F, 0x00}},
      {"nothing", {}},
  };
  for (const auto& [name, bytes] : cases)
    EXPECT_THROW(LocateFinalBlock(bytes.data(), bytes.size()), EDeflateStream) << name;
}

}  // namespace
