#pragma once
// What libjpeg takes from the heap, counted. The benchmark links these functions
// in place of the library's own system-memory layer (they have its names), so it
// sees the encoder's working memory at its peak.
#include <cstddef>

namespace libjpeg_memory {
void ResetPeak();
size_t Peak();  // bytes held at once, since the last reset
}  // namespace libjpeg_memory
