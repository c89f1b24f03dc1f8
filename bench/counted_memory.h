#pragma once
// Every heap block of this program counted, so a benchmark can tell what an
// encoder holds at its peak: operator new and delete are replaced, and the
// C libraries are handed the same counting functions where they take them
// (libdeflate's allocator hook, libjpeg's memory layer in libjpeg_counted_memory.cpp).
#include <cstddef>

namespace counted_memory {
void* Allocate(size_t size);
void Release(void* block);
void ResetPeak();
size_t Peak();  // bytes held at once since the last reset, beyond what was held then
}  // namespace counted_memory
