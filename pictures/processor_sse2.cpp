#include "pictures/processor_sse2.h"

#if defined(_WIN32) && !defined(_WIN64)
#include <windows.h>

bool ProcessorHasSse2() {
  return IsProcessorFeaturePresent(PF_XMMI64_INSTRUCTIONS_AVAILABLE) != FALSE;
}
#else
// Every 64-bit x86 processor has SSE2.
bool ProcessorHasSse2() {
  return true;
}
#endif
