#include <windows.h>

#include "base/errors.h"
#include "base/messages.h"
#include "base/reserved_buffer.h"

ReservedBuffer::ReservedBuffer(size_t maxSize) {
  if (maxSize == 0) return;
  data_ = static_cast<uint8_t*>(VirtualAlloc(nullptr, maxSize, MEM_RESERVE, PAGE_NOACCESS));
  if (!data_) throw EOutOfMemory(messages::kOutOfMemory);
  reserved_ = maxSize;
}

bool ReservedBuffer::Grow(size_t size) noexcept {
  if (size <= usable_) return true;
  if (size > reserved_) return false;
  // Committed pages start out zero; what is already committed is kept as it is.
  if (!VirtualAlloc(data_, size, MEM_COMMIT, PAGE_READWRITE)) return false;
  usable_ = size;
  return true;
}

void ReservedBuffer::Release() noexcept {
  if (data_) VirtualFree(data_, 0, MEM_RELEASE);
  data_ = nullptr;
  reserved_ = usable_ = 0;
}
