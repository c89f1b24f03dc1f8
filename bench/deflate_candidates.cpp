#include "bench/deflate_candidates.h"

#include <string>

#ifdef QV_BENCH_ISAL
#include <isa-l/igzip_lib.h>
#endif

#include "pictures/deflate_compressor.h"

namespace {

// libdeflate as the writer drives it: the build for this processor.
class LibdeflateCandidate : public DeflateCandidate {
 public:
  explicit LibdeflateCandidate(int level) : level_(level), compressor_(level) {}

  std::string Name() const override { return "libdeflate level " + std::to_string(level_); }
  size_t Compress(const uint8_t* in, size_t size, uint8_t* out, size_t room) override {
    return compressor_.Compress(in, size, out, room);
  }

 private:
  int level_;
  DeflateCompressor compressor_;
};

#ifdef QV_BENCH_ISAL
// igzip's one-call compression; each level wants a work buffer of its own size.
class IsalCandidate : public DeflateCandidate {
 public:
  explicit IsalCandidate(int level) : level_(level), work_(WorkBytes(level)) {}

  std::string Name() const override { return "ISA-L igzip level " + std::to_string(level_); }
  size_t Compress(const uint8_t* in, size_t size, uint8_t* out, size_t room) override {
    isal_zstream stream;
    isal_deflate_stateless_init(&stream);
    stream.level = static_cast<uint32_t>(level_);
    stream.level_buf = work_.data();
    stream.level_buf_size = static_cast<uint32_t>(work_.size());
    stream.next_in = const_cast<uint8_t*>(in);
    stream.avail_in = static_cast<uint32_t>(size);
    stream.next_out = out;
    stream.avail_out = static_cast<uint32_t>(room);
    stream.end_of_stream = 1;
    stream.flush = NO_FLUSH;
    return isal_deflate_stateless(&stream) == COMP_OK ? stream.total_out : 0;
  }

 private:
  static size_t WorkBytes(int level) {
    switch (level) {
      case 0:
        return ISAL_DEF_LVL0_DEFAULT;
      case 1:
        return ISAL_DEF_LVL1_DEFAULT;
      case 2:
        return ISAL_DEF_LVL2_DEFAULT;
      default:
        return ISAL_DEF_LVL3_DEFAULT;
    }
  }
  int level_;
  std::vector<uint8_t> work_;
};
#endif

}  // namespace

std::vector<std::unique_ptr<DeflateCandidate>> DeflateCandidates() {
  std::vector<std::unique_ptr<DeflateCandidate>> candidates;
  for (int level : {1, 2, 4, 6, 9}) candidates.push_back(std::make_unique<LibdeflateCandidate>(level));
#ifdef QV_BENCH_ISAL
  for (int level : {1, 3}) candidates.push_back(std::make_unique<IsalCandidate>(level));
#endif
  return candidates;
}
