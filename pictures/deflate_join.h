#pragma once
// Joining complete raw deflate streams into one. A compressor that works on
// whole buffers (libdeflate) always ends its output with a final block; a
// picture compressed a strip at a time needs every strip but the last to be
// continued instead, so that the strips form one stream as a PNG requires.
#include <cstddef>
#include <cstdint>

// Where the final block of a complete raw deflate stream starts and ends, in
// bits from the first byte (bits counted from the least significant).
struct DeflateFinalBlock {
  size_t startBit = 0;
  size_t endBit = 0;
};

// Walks the stream's blocks. Raises EDeflateStream when the bytes are not one
// complete deflate stream that ends in its last byte.
DeflateFinalBlock LocateFinalBlock(const uint8_t* data, size_t size);

// The most bytes MakeContinuable adds.
inline constexpr size_t kDeflateContinuationBytes = 5;

// Turns a complete raw deflate stream into one that more blocks may follow: its
// final block becomes an ordinary one, and an empty stored block brings the
// stream to a byte boundary, as a sync flush does. data must have room for
// kDeflateContinuationBytes more; returns the new size.
size_t MakeContinuable(uint8_t* data, size_t size);
