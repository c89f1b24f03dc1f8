#include <windows.h>

#include "pictures/row_differences.h"

bool ProcessorHasSse2() {
  return IsProcessorFeaturePresent(PF_XMMI64_INSTRUCTIONS_AVAILABLE) != FALSE;
}
