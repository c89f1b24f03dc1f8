// The 32-bit program builds this file alone with -msse2 and calls it only where
// the processor has SSE2. Nothing here may call an inline function of a
// header: the linker keeps one copy of each, and it could be this file's.
#include "hdr/hdr_runs_sse2.h"

#include <emmintrin.h>

#include <cstring>

namespace {

constexpr int kRun = 32;

// Eight halves (two pixels) each as all ones where above white, else zeros:
// h + toSigned, wrapping, is below `limit` as a signed number exactly for the
// halves from whiteBits + 1 to plus infinity; the alpha lanes' limit is the
// least number there is, so alpha never is.
inline __m128i AboveWhite(const uint8_t* pixels, __m128i toSigned, __m128i limit) {
  const __m128i halves = _mm_loadu_si128(reinterpret_cast<const __m128i*>(pixels));
  return _mm_cmplt_epi16(_mm_add_epi16(halves, toSigned), limit);
}

// 16 pixels' bits, pixel x at bit x.
inline uint32_t AboveWhite16(const uint8_t* pixels, __m128i toSigned, __m128i limit) {
  const __m128i zero = _mm_setzero_si128();
  __m128i none[4];  // four pixels each, a pixel's 32 bits all ones where no channel is above white
  for (int i = 0; i < 4; ++i) {
    const __m128i two = AboveWhite(pixels + 32 * i, toSigned, limit);
    const __m128i next = AboveWhite(pixels + 32 * i + 16, toSigned, limit);
    none[i] = _mm_cmpeq_epi32(_mm_packs_epi16(two, next), zero);
  }
  const __m128i bytes = _mm_packs_epi16(_mm_packs_epi32(none[0], none[1]), _mm_packs_epi32(none[2], none[3]));
  return ~static_cast<uint32_t>(_mm_movemask_epi8(bytes)) & 0xFFFF;
}

// The code of the pixels' half `index` (a pixel's red, green, blue and alpha:
// 0 to 3), the low byte of its entry.
inline uint32_t Code(const uint16_t* table, const uint8_t* pixels, int index) {
  return table[pixels[2 * index] | pixels[2 * index + 1] << 8] & 0xFFu;
}

// Four bytes, the first at the lowest address (as x86 keeps a word).
inline void Store(uint8_t* at, uint32_t word) {
  std::memcpy(at, &word, sizeof word);
}

}  // namespace

uint32_t MapRunSse2(const uint16_t* table, uint16_t whiteBits, const uint8_t* rgbaHalf, uint8_t* bgr) {
  const short toSigned = static_cast<short>(0x7FFF - whiteBits);
  const short limit = static_cast<short>(0x7C00 - whiteBits - 0x8000);
  const __m128i toSigneds = _mm_set_epi16(0, toSigned, toSigned, toSigned, 0, toSigned, toSigned, toSigned);
  const __m128i limits = _mm_set_epi16(-32768, limit, limit, limit, -32768, limit, limit, limit);
  // The rows come from memory the processor has not yet seen: asked for a few
  // runs ahead, they are there when the run comes.
  for (int line = 0; line < 4; ++line)
    _mm_prefetch(reinterpret_cast<const char*>(rgbaHalf + 1024 + 64 * line), _MM_HINT_T0);
  const uint32_t above =
      AboveWhite16(rgbaHalf, toSigneds, limits) | AboveWhite16(rgbaHalf + 8 * 16, toSigneds, limits) << 16;
  // Four pixels' twelve bytes a time, as three whole words: a word's store
  // costs what a byte's does.
  const uint8_t* pixel = rgbaHalf;
  for (uint8_t* const end = bgr + 3 * kRun; bgr != end; bgr += 12, pixel += 32) {
    Store(bgr, Code(table, pixel, 2) | Code(table, pixel, 1) << 8 | Code(table, pixel, 0) << 16 |
                   Code(table, pixel, 6) << 24);
    Store(bgr + 4, Code(table, pixel, 5) | Code(table, pixel, 4) << 8 | Code(table, pixel, 10) << 16 |
                       Code(table, pixel, 9) << 24);
    Store(bgr + 8, Code(table, pixel, 8) | Code(table, pixel, 14) << 8 | Code(table, pixel, 13) << 16 |
                       Code(table, pixel, 12) << 24);
  }
  return above;
}
