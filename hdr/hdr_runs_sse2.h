#pragma once
// The mapping's loop for rows of the frame as the display gives them, 32 pixels
// at a time, with SSE2 for the test of which pixels are above white: every
// 64-bit x86 processor has it; the 32-bit program asks (pictures/processor_sse2.h).
#include <cstdint>

// 32 pixels of red, green, blue and alpha halves, one after another, into
// blue-green-red bytes, each channel as the low byte of its half's entry in
// `table`. Returns a bit for each pixel with a channel above white, pixel x at
// bit x: a half above `whiteBits` (the largest half at or below white) up to
// plus infinity, which positive halves' bits, read as whole numbers, order as
// their values.
uint32_t MapRunSse2(const uint16_t* table, uint16_t whiteBits, const uint8_t* rgbaHalf, uint8_t* bgr);
