#include "pictures/processor_sse2.h"

// Every 64-bit x86 processor has SSE2.
bool ProcessorHasSse2() {
  return true;
}
