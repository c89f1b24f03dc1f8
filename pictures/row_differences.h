#pragma once
// The loop that filters PNG rows: each byte less the one it is compared with.
// The 32-bit program carries it twice, built for any x86 and for SSE2, and
// takes the SSE2 one where the processor has it; everywhere else it is one.
#include <cstddef>
#include <cstdint>

// out[i] = bytes[i] - before[i], and how far the differences are from zero in
// all, each byte read as signed.
uint64_t RowDifferences(const uint8_t* bytes, const uint8_t* before, size_t size, uint8_t* out);

#if defined(QV_ROW_DIFFERENCES_SSE2)
uint64_t RowDifferencesSse2(const uint8_t* bytes, const uint8_t* before, size_t size, uint8_t* out);
bool ProcessorHasSse2();
#endif
