#include "pictures/deflate_join.h"

#include <cstring>
#include <vector>

#include "pictures/deflate_stream_error.h"

namespace {

[[noreturn]] void Malformed() {
  throw EDeflateStream(messages::kDeflateStreamError);
}

// Bits from the least significant of each byte on, as deflate packs them.
class BitReader {
 public:
  BitReader(const uint8_t* data, size_t size) : data_(data), size_(size), totalBits_(size * 8) {}

  size_t Position() const { return position_; }

  // The next count (at most 32) bits without taking them; zeros past the end.
  uint32_t Peek(unsigned count) const {
    const size_t byte = position_ / 8;
    uint64_t word = 0;
    if (byte + 8 <= size_) {
      std::memcpy(&word, data_ + byte, 8);  // little-endian on every target
    } else {
      for (size_t i = 0; byte + i < size_ && i < 8; ++i)
        word |= static_cast<uint64_t>(data_[byte + i]) << (8 * i);
    }
    return static_cast<uint32_t>((word >> (position_ % 8)) & ((uint64_t{1} << count) - 1));
  }

  void Skip(size_t count) {
    if (count > totalBits_ - position_) Malformed();
    position_ += count;
  }

  uint32_t Take(unsigned count) {
    const uint32_t bits = Peek(count);
    Skip(count);
    return bits;
  }

  void AlignToByte() { Skip((8 - position_ % 8) % 8); }

 private:
  const uint8_t* data_;
  size_t size_;
  size_t totalBits_;
  size_t position_ = 0;
};

constexpr unsigned kMaxCodeLength = 15;

// A canonical Huffman code as one table indexed by the next bits of the
// stream: each entry holds the symbol and its code length (0: no code).
class HuffmanTable {
 public:
  HuffmanTable(const uint8_t* lengths, size_t count) {
    unsigned lengthCount[kMaxCodeLength + 1] = {};
    for (size_t i = 0; i < count; ++i) {
      if (lengths[i] > kMaxCodeLength) Malformed();
      ++lengthCount[lengths[i]];
      if (lengths[i] > bits_) bits_ = lengths[i];
    }
    entries_.assign(size_t{1} << bits_, 0);
    if (bits_ == 0) return;  // no codes at all: any symbol read is an error
    uint32_t nextCode[kMaxCodeLength + 2] = {};
    lengthCount[0] = 0;
    for (unsigned length = 1; length <= kMaxCodeLength; ++length) {
      nextCode[length + 1] = (nextCode[length] + lengthCount[length]) << 1;
      if (nextCode[length] + lengthCount[length] > (1u << length)) Malformed();  // over-subscribed
    }
    for (size_t symbol = 0; symbol < count; ++symbol) {
      const unsigned length = lengths[symbol];
      if (length == 0) continue;
      const uint32_t code = nextCode[length]++;
      uint32_t reversed = 0;
      for (unsigned i = 0; i < length; ++i) reversed |= ((code >> i) & 1u) << (length - 1 - i);
      for (size_t index = reversed; index < entries_.size(); index += size_t{1} << length)
        entries_[index] = static_cast<uint16_t>(symbol << 4 | length);
    }
  }

  unsigned Decode(BitReader& bits) const {
    if (bits_ == 0) Malformed();
    const uint16_t entry = entries_[bits.Peek(bits_)];
    if ((entry & 15) == 0) Malformed();  // a code no symbol has
    bits.Skip(entry & 15);
    return entry >> 4;
  }

 private:
  unsigned bits_ = 0;
  std::vector<uint16_t> entries_;
};

// Extra bits after each length symbol (257 to 285) and each distance symbol.
constexpr uint8_t kLengthExtraBits[29] = {0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 1, 1, 2, 2, 2,
                                          2, 3, 3, 3, 3, 4, 4, 4, 4, 5, 5, 5, 5, 0};
constexpr uint8_t kDistanceExtraBits[30] = {0, 0, 0, 0, 1, 1, 2, 2,  3,  3,  4,  4,  5,  5,  6,
                                            6, 7, 7, 8, 8, 9, 9, 10, 10, 11, 11, 12, 12, 13, 13};

void SkipCompressedData(BitReader& bits, const HuffmanTable& literals, const HuffmanTable& distances) {
  for (;;) {
    const unsigned symbol = literals.Decode(bits);
    if (symbol < 256) continue;
    if (symbol == 256) return;  // end of block
    if (symbol > 285) Malformed();
    bits.Skip(kLengthExtraBits[symbol - 257]);
    const unsigned distance = distances.Decode(bits);
    if (distance > 29) Malformed();
    bits.Skip(kDistanceExtraBits[distance]);
  }
}

const HuffmanTable& FixedLiterals() {
  static const HuffmanTable table = [] {
    uint8_t lengths[288];
    std::memset(lengths, 8, 144);
    std::memset(lengths + 144, 9, 112);
    std::memset(lengths + 256, 7, 24);
    std::memset(lengths + 280, 8, 8);
    return HuffmanTable(lengths, 288);
  }();
  return table;
}

const HuffmanTable& FixedDistances() {
  static const HuffmanTable table = [] {
    uint8_t lengths[30];
    std::memset(lengths, 5, 30);
    return HuffmanTable(lengths, 30);
  }();
  return table;
}

void SkipDynamicBlock(BitReader& bits) {
  const unsigned literalCount = bits.Take(5) + 257;
  const unsigned distanceCount = bits.Take(5) + 1;
  const unsigned lengthCodeCount = bits.Take(4) + 4;
  if (literalCount > 286 || distanceCount > 30) Malformed();
  static const uint8_t kOrder[19] = {16, 17, 18, 0, 8, 7, 9, 6, 10, 5, 11, 4, 12, 3, 13, 2, 14, 1, 15};
  uint8_t lengthCodeLengths[19] = {};
  for (unsigned i = 0; i < lengthCodeCount; ++i)
    lengthCodeLengths[kOrder[i]] = static_cast<uint8_t>(bits.Take(3));
  const HuffmanTable lengthCodes(lengthCodeLengths, 19);

  uint8_t lengths[286 + 30] = {};
  const unsigned total = literalCount + distanceCount;
  for (unsigned i = 0; i < total;) {
    const unsigned symbol = lengthCodes.Decode(bits);
    if (symbol < 16) {
      lengths[i++] = static_cast<uint8_t>(symbol);
      continue;
    }
    uint8_t value = 0;
    unsigned repeat;
    if (symbol == 16) {
      if (i == 0) Malformed();
      value = lengths[i - 1];
      repeat = 3 + bits.Take(2);
    } else if (symbol == 17) {
      repeat = 3 + bits.Take(3);
    } else {
      repeat = 11 + bits.Take(7);
    }
    if (repeat > total - i) Malformed();
    std::memset(lengths + i, value, repeat);
    i += repeat;
  }
  if (lengths[256] == 0) Malformed();  // a block needs its end code
  SkipCompressedData(bits, HuffmanTable(lengths, literalCount),
                     HuffmanTable(lengths + literalCount, distanceCount));
}

}  // namespace

DeflateFinalBlock LocateFinalBlock(const uint8_t* data, size_t size) {
  BitReader bits(data, size);
  for (;;) {
    DeflateFinalBlock block;
    block.startBit = bits.Position();
    const bool final = bits.Take(1) != 0;
    switch (bits.Take(2)) {
      case 0: {  // stored
        bits.AlignToByte();
        const uint32_t length = bits.Take(16);
        if ((length ^ bits.Take(16)) != 0xFFFF) Malformed();
        bits.Skip(size_t{length} * 8);
        break;
      }
      case 1:
        SkipCompressedData(bits, FixedLiterals(), FixedDistances());
        break;
      case 2:
        SkipDynamicBlock(bits);
        break;
      default:
        Malformed();
    }
    if (!final) continue;
    block.endBit = bits.Position();
    // The stream ends in its last byte, padded there with nothing else.
    if ((block.endBit + 7) / 8 != size) Malformed();
    return block;
  }
}

size_t MakeContinuable(uint8_t* data, size_t size) {
  const DeflateFinalBlock block = LocateFinalBlock(data, size);
  data[block.startBit / 8] &= static_cast<uint8_t>(~(1u << (block.startBit % 8)));
  // An empty stored block: three header bits, all zero, then up to the next
  // byte boundary, then its length 0 and the length's complement. The final
  // block's padding, cleared, takes the header when it can.
  const size_t bitInByte = block.endBit % 8;
  if (bitInByte != 0) data[size - 1] &= static_cast<uint8_t>((1u << bitInByte) - 1);
  size_t end = bitInByte != 0 && bitInByte <= 5 ? size : size + 1;
  if (end > size) data[size] = 0;
  data[end++] = 0x00;
  data[end++] = 0x00;
  data[end++] = 0xFF;
  data[end++] = 0xFF;
  return end;
}
