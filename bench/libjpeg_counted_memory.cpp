// libjpeg's system-memory layer, in place of the library's own (it has its
// names), so that what libjpeg takes from the heap is counted with the rest of
// the program's memory.
#include <cstddef>

#include "bench/counted_memory.h"
#include "pictures/libjpeg.h"

// As the library's jmemsys.h declares them; no backing store, like its own.
struct backing_store_struct;

extern "C" {
void* jpeg_get_small(j_common_ptr, size_t size) {
  return counted_memory::Allocate(size);
}
void jpeg_free_small(j_common_ptr, void* object, size_t) {
  counted_memory::Release(object);
}
void* jpeg_get_large(j_common_ptr, size_t size) {
  return counted_memory::Allocate(size);
}
void jpeg_free_large(j_common_ptr, void* object, size_t) {
  counted_memory::Release(object);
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
