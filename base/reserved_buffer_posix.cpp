#include <sys/mman.h>

#include "base/errors.h"
#include "base/messages.h"
#include "base/reserved_buffer.h"

ReservedBuffer::ReservedBuffer(size_t maxSize) {
  if (maxSize == 0) return;
  void* address = mmap(nullptr, maxSize, PROT_NONE, MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE, -1, 0);
  if (address == MAP_FAILED) throw EOutOfMemory(messages::kOutOfMemory);
  data_ = static_cast<uint8_t*>(address);
  reserved_ = maxSize;
}

bool ReservedBuffer::Grow(size_t size) noexcept {
  if (size <= usable_) return true;
  if (size > reserved_) return false;
  if (mprotect(data_, size, PROT_READ | PROT_WRITE) != 0) return false;
  usable_ = size;
  return true;
}

void ReservedBuffer::Release() noexcept {
  if (data_) munmap(data_, reserved_);
  data_ = nullptr;
  reserved_ = usable_ = 0;
}
