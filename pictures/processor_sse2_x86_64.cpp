#include "pictures/row_differences.h"

// Every 64-bit x86 processor has SSE2.
bool ProcessorHasSse2() {
  return true;
}
