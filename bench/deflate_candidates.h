#pragma once
// The compressors the PNG writer could hand its filtered strips to, side by
// side on the same strips: libdeflate at several levels and, where the machine
// has it, Intel's ISA-L (igzip). For the benchmark's --candidates figures.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class DeflateCandidate {
 public:
  virtual ~DeflateCandidate() = default;
  virtual std::string Name() const = 0;
  // One raw deflate stream of the input into out; its size, 0 when out is too small.
  virtual size_t Compress(const uint8_t* in, size_t size, uint8_t* out, size_t room) = 0;
};

std::vector<std::unique_ptr<DeflateCandidate>> DeflateCandidates();
