#include "bench/libjpeg_memory_count.h"

#include <cstdlib>

#include "pictures/libjpeg.h"

namespace {
size_t held = 0;
size_t peak = 0;

void* Take(size_t size) {
  void* memory = std::malloc(size);
  if (memory) {
    held += size;
    if (held > peak) peak = held;
  }
  return memory;
}

void Give(void* memory, size_t size) {
  std::free(memory);
  held -= size;
}
}  // namespace

namespace libjpeg_memory {
void ResetPeak() {
  peak = held;
}
size_t Peak() {
  return peak;
}
}  // namespace libjpeg_memory

// The library's system-memory layer, as its jmemsys.h declares it; this one has
// no backing store, like the library's own.
struct backing_store_struct;

extern "C" {
void* jpeg_get_small(j_common_ptr, size_t size) {
  return Take(size);
}
void jpeg_free_small(j_common_ptr, void* object, size_t size) {
  Give(object, size);
}
void* jpeg_get_large(j_common_ptr, size_t size) {
  return Take(size);
}
void jpeg_free_large(j_common_ptr, void* object, size_t size) {
  Give(object, size);
}
size_t jpeg_mem_available(j_common_ptr cinfo, size_t, size_t maxBytesNeeded, size_t alreadyAllocated) {
  const size_t limit = static_cast<size_t>(cinfo->mem->max_memory_to_use);
  if (!limit) return maxBytesNeeded;
  return limit > alreadyAllocated ? limit - alreadyAllocated : 0;
}
void jpeg_open_backing_store(j_common_ptr cinfo, backing_store_struct*, long) {
  cinfo->err->msg_code = JERR_NO_BACKING_STORE;
  cinfo->err->error_exit(cinfo);
}
long jpeg_mem_init(j_common_ptr) {
  return 0;
}
void jpeg_mem_term(j_common_ptr) {}
}
