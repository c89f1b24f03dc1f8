#pragma once
// A byte buffer that grows in place: it reserves address space for its largest
// size at once and takes memory from the system only as it grows, so growing
// never copies and never needs a second buffer beside the first.
#include <cstddef>
#include <cstdint>

class ReservedBuffer {
 public:
  ReservedBuffer() = default;
  // Reserves room for maxSize bytes; raises EOutOfMemory when the address space
  // cannot be had.
  explicit ReservedBuffer(size_t maxSize);
  ReservedBuffer(ReservedBuffer&& other) noexcept;
  ReservedBuffer& operator=(ReservedBuffer&& other) noexcept;
  ReservedBuffer(const ReservedBuffer&) = delete;
  ReservedBuffer& operator=(const ReservedBuffer&) = delete;
  ~ReservedBuffer();

  // Makes the first size bytes usable, keeping what they hold; false when size
  // is beyond the reservation or the system has no memory for it.
  bool Grow(size_t size) noexcept;

  uint8_t* Data() const { return data_; }
  size_t Usable() const { return usable_; }
  size_t MaxSize() const { return reserved_; }

 private:
  void Release() noexcept;

  uint8_t* data_ = nullptr;
  size_t reserved_ = 0;
  size_t usable_ = 0;
};
