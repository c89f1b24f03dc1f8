#include "pictures/row_differences.h"

// Built a second time under another name for SSE2 (row_differences_sse2_win32.cpp).
// Nothing here may call an inline function of a header: the linker keeps one
// copy of each, and it could be the SSE2 one.
#ifndef QV_ROW_DIFFERENCES_NAME
#define QV_ROW_DIFFERENCES_NAME RowDifferences
#endif

uint64_t QV_ROW_DIFFERENCES_NAME(const uint8_t* bytes, const uint8_t* before, size_t size, uint8_t* out) {
  // Sums of up to this many differences fit 32 bits, and the loop over them
  // stays simple enough for the compiler to run on many bytes at once.
  const size_t kBlockBytes = size_t{1} << 16;
  uint64_t total = 0;
  for (size_t start = 0; start < size; start += kBlockBytes) {
    const size_t end = size - start < kBlockBytes ? size : start + kBlockBytes;
    uint32_t sum = 0;
    for (size_t i = start; i < end; ++i) {
      const uint8_t difference = static_cast<uint8_t>(bytes[i] - before[i]);
      const uint8_t negated = static_cast<uint8_t>(0u - difference);
      out[i] = difference;
      sum += difference < negated ? difference : negated;
    }
    total += sum;
  }
  return total;
}
