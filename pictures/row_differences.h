#pragma once
// The loops that filter PNG rows: each byte less the one it is predicted by.
// Where the processor has SSE2 (every 64-bit x86 one; the 32-bit program asks)
// they run on 16 bytes at once; the plain loops serve everywhere else and for
// the bytes short of 16.
#include <cstddef>
#include <cstdint>

#if defined(QV_ROW_DIFFERENCES_SSE2)
#include "pictures/processor_sse2.h"
#endif

// Each loop writes out[i] = bytes[i] less its prediction for size bytes, and
// returns how far the differences are from zero in all, each byte read as signed.

// The prediction is before[i]: the same channel of the pixel to the left (Sub,
// before = bytes - 3) or of the pixel above (Up).
uint64_t RowDifferences(const uint8_t* bytes, const uint8_t* before, size_t size, uint8_t* out);
// The prediction is PNG's Paeth predictor of the same channel of the pixels to
// the left, above and above-left (three bytes a pixel; zero left of the row).
uint64_t PaethDifferences(const uint8_t* bytes, const uint8_t* above, size_t size, uint8_t* out);
// The same from byte `from` (at least one pixel in) to byte `size` of the row.
uint64_t PaethDifferencesFrom(const uint8_t* bytes, const uint8_t* above, size_t from, size_t size,
                              uint8_t* out);

#if defined(QV_ROW_DIFFERENCES_SSE2)
uint64_t RowDifferencesSse2(const uint8_t* bytes, const uint8_t* before, size_t size, uint8_t* out);
uint64_t PaethDifferencesSse2(const uint8_t* bytes, const uint8_t* above, size_t size, uint8_t* out);
#endif
