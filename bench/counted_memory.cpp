#include "bench/counted_memory.h"

#include <atomic>
#include <cstdlib>
#include <new>

namespace {
// Each block carries its size in front, aligned for any type.
constexpr size_t kHeader = alignof(std::max_align_t);
std::atomic<size_t> held{0}, peak{0}, base{0};
}  // namespace

namespace counted_memory {
void* Allocate(size_t size) {
  char* block = static_cast<char*>(std::malloc(size + kHeader));
  if (!block) return nullptr;
  *reinterpret_cast<size_t*>(block) = size;
  const size_t now = held += size;
  size_t seen = peak.load();
  while (now > seen && !peak.compare_exchange_weak(seen, now)) {
  }
  return block + kHeader;
}

void Release(void* block) {
  if (!block) return;
  char* start = static_cast<char*>(block) - kHeader;
  held -= *reinterpret_cast<size_t*>(start);
  std::free(start);
}

void ResetPeak() {
  base = held.load();
  peak = held.load();
}

size_t Peak() {
  return peak - base;
}
}  // namespace counted_memory

void* operator new(size_t size) {
  if (void* block = counted_memory::Allocate(size)) return block;
  throw std::bad_alloc();
}
void* operator new[](size_t size) {
  return operator new(size);
}
void* operator new(size_t size, const std::nothrow_t&) noexcept {
  return counted_memory::Allocate(size);
}
void* operator new[](size_t size, const std::nothrow_t&) noexcept {
  return counted_memory::Allocate(size);
}
void operator delete(void* block) noexcept {
  counted_memory::Release(block);
}
void operator delete[](void* block) noexcept {
  counted_memory::Release(block);
}
void operator delete(void* block, size_t) noexcept {
  counted_memory::Release(block);
}
void operator delete[](void* block, size_t) noexcept {
  counted_memory::Release(block);
}
