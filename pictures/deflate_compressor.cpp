#include "pictures/deflate_compressor.h"

#include <libdeflate.h>

#include "base/errors.h"
#include "base/messages.h"

#if defined(QV_DEFLATE_SSE2)
#include "pictures/processor_sse2.h"

// libdeflate's compressor built for SSE2, its functions renamed (scripts/setup.sh).
extern "C" {
libdeflate_compressor* libdeflate_sse2_alloc_compressor(int compression_level);
size_t libdeflate_sse2_deflate_compress(libdeflate_compressor* compressor, const void* in, size_t in_nbytes,
                                        void* out, size_t out_nbytes_avail);
size_t libdeflate_sse2_deflate_compress_bound(libdeflate_compressor* compressor, size_t in_nbytes);
void libdeflate_sse2_free_compressor(libdeflate_compressor* compressor);
}
#endif

struct DeflateFunctions {
  const char* name;
  libdeflate_compressor* (*allocate)(int);
  size_t (*compress)(libdeflate_compressor*, const void*, size_t, void*, size_t);
  size_t (*bound)(libdeflate_compressor*, size_t);
  void (*release)(libdeflate_compressor*);
};

namespace {

const DeflateFunctions kPlain = {"plain", libdeflate_alloc_compressor, libdeflate_deflate_compress,
                                 libdeflate_deflate_compress_bound, libdeflate_free_compressor};

#if defined(QV_DEFLATE_SSE2)
const DeflateFunctions kSse2 = {"SSE2", libdeflate_sse2_alloc_compressor, libdeflate_sse2_deflate_compress,
                                libdeflate_sse2_deflate_compress_bound, libdeflate_sse2_free_compressor};
#endif

const DeflateFunctions& FunctionsOf(DeflateBuild build) {
#if defined(QV_DEFLATE_SSE2)
  static const bool sse2 = ProcessorHasSse2();
  if (build == DeflateBuild::kFastest && sse2) return kSse2;
#else
  (void)build;
#endif
  return kPlain;
}

}  // namespace

DeflateCompressor::DeflateCompressor(int level, DeflateBuild build)
    : functions_(FunctionsOf(build)), compressor_(functions_.allocate(level)) {
  if (!compressor_) throw EOutOfMemory(messages::kOutOfMemory);
}

DeflateCompressor::~DeflateCompressor() {
  functions_.release(compressor_);
}

size_t DeflateCompressor::Bound(size_t size) const {
  return functions_.bound(compressor_, size);
}

size_t DeflateCompressor::Compress(const uint8_t* in, size_t size, uint8_t* out, size_t room) {
  return functions_.compress(compressor_, in, size, out, room);
}

const char* DeflateCompressor::BuildName() const {
  return functions_.name;
}
