// The row filter's loops on 16 bytes at once with SSE2, which every 64-bit x86
// processor has; the 32-bit program builds this file alone with -msse2 and
// calls it only where the processor has SSE2. Nothing else belongs here, and
// nothing here may call an inline function of a header: the linker keeps one
// copy of each, and it could be this file's.
#include <emmintrin.h>

#include "pictures/row_differences.h"

namespace {

constexpr size_t kPixelBytes = 3;

// How far the 16 differences are from zero, each byte read as signed, added
// into two 64-bit halves: |d| is the distance of d + 128 from 128.
inline __m128i AddDistances(__m128i sums, __m128i differences) {
  const __m128i middle = _mm_set1_epi8(static_cast<char>(0x80));
  return _mm_add_epi64(sums, _mm_sad_epu8(_mm_xor_si128(differences, middle), middle));
}

inline uint64_t Total(__m128i sums) {
  alignas(16) uint64_t halves[2];
  _mm_store_si128(reinterpret_cast<__m128i*>(halves), sums);
  return halves[0] + halves[1];
}

inline __m128i Load(const uint8_t* bytes) {
  return _mm_loadu_si128(reinterpret_cast<const __m128i*>(bytes));
}

// where ? yes : no, byte by byte (where all ones or all zeros).
inline __m128i Choose(__m128i where, __m128i yes, __m128i no) {
  return _mm_or_si128(_mm_and_si128(where, yes), _mm_andnot_si128(where, no));
}

// x <= y, unsigned, byte by byte.
inline __m128i AtMost(__m128i x, __m128i y) {
  return _mm_cmpeq_epi8(_mm_min_epu8(x, y), x);
}

}  // namespace

uint64_t RowDifferencesSse2(const uint8_t* bytes, const uint8_t* before, size_t size, uint8_t* out) {
  __m128i sums = _mm_setzero_si128();
  size_t i = 0;
  for (; i + 16 <= size; i += 16) {
    const __m128i differences = _mm_sub_epi8(Load(bytes + i), Load(before + i));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(out + i), differences);
    sums = AddDistances(sums, differences);
  }
  return Total(sums) + RowDifferences(bytes + i, before + i, size - i, out + i);
}

uint64_t PaethDifferencesSse2(const uint8_t* bytes, const uint8_t* above, size_t size, uint8_t* out) {
  // The first pixel, and the last bytes short of 16, by the plain loop.
  if (size < kPixelBytes + 16) return PaethDifferences(bytes, above, size, out);
  uint64_t total = RowDifferences(bytes, above, kPixelBytes, out);
  __m128i sums = _mm_setzero_si128();
  size_t i = kPixelBytes;
  for (; i + 16 <= size; i += 16) {
    // Of left, above and above-left, the one nearest left + above - above-left,
    // in that order on a tie, all in 8 bits: the distances to left and to
    // above are |above - corner| and |left - corner|; to the corner, their sum
    // when both differences have one sign (saturated: then it can only tie or
    // lose), else their distance.
    const __m128i left = Load(bytes + i - kPixelBytes), up = Load(above + i),
                  corner = Load(above + i - kPixelBytes);
    const __m128i upHigh = _mm_max_epu8(up, corner), leftHigh = _mm_max_epu8(left, corner);
    const __m128i toLeft = _mm_sub_epi8(upHigh, _mm_min_epu8(up, corner));
    const __m128i toUp = _mm_sub_epi8(leftHigh, _mm_min_epu8(left, corner));
    const __m128i oneSign = _mm_cmpeq_epi8(_mm_cmpeq_epi8(upHigh, up), _mm_cmpeq_epi8(leftHigh, left));
    const __m128i toCorner = Choose(oneSign, _mm_adds_epu8(toLeft, toUp),
                                    _mm_sub_epi8(_mm_max_epu8(toLeft, toUp), _mm_min_epu8(toLeft, toUp)));
    const __m128i takeLeft = _mm_and_si128(AtMost(toLeft, toUp), AtMost(toLeft, toCorner));
    const __m128i predicted = Choose(takeLeft, left, Choose(AtMost(toUp, toCorner), up, corner));
    const __m128i differences = _mm_sub_epi8(Load(bytes + i), predicted);
    _mm_storeu_si128(reinterpret_cast<__m128i*>(out + i), differences);
    sums = AddDistances(sums, differences);
  }
  return total + Total(sums) + PaethDifferencesFrom(bytes, above, i, size, out);
}
