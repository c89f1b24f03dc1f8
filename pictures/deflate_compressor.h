#pragma once
// libdeflate's compressor in the build that suits the processor. The 32-bit
// program carries two: the plain one, for any x86 processor, and one built for
// SSE2 (scripts/setup.sh), which slides its window eight entries at a time
// where the plain one moves one, the most of its time on screens. It takes the
// second wherever the processor has SSE2. Both make the same bytes. Every other
// program has one build.
#include <cstddef>
#include <cstdint>

struct libdeflate_compressor;
struct DeflateFunctions;

enum class DeflateBuild {
  kFastest,  // the fastest this processor runs
  kPlain,    // the one for any processor, as tests and benchmarks compare
};

class DeflateCompressor {
 public:
  // Raises EOutOfMemory.
  explicit DeflateCompressor(int level, DeflateBuild build = DeflateBuild::kFastest);
  ~DeflateCompressor();
  DeflateCompressor(const DeflateCompressor&) = delete;
  DeflateCompressor& operator=(const DeflateCompressor&) = delete;

  // The most bytes the raw deflate stream of `size` bytes takes.
  size_t Bound(size_t size) const;
  // One raw deflate stream of the input into out; its size, 0 when room is short.
  size_t Compress(const uint8_t* in, size_t size, uint8_t* out, size_t room);
  // The build this compressor runs, for the benchmarks: "SSE2" or "plain".
  const char* BuildName() const;

 private:
  const DeflateFunctions& functions_;
  libdeflate_compressor* compressor_;
};
