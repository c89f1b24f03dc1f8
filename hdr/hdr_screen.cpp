#include "hdr/hdr_screen.h"

#include <cstdio>

std::string HdrFailure::Text() const {
  if (answer == 0) return call;
  char text[96];
  std::snprintf(text, sizeof text, "%s 0x%08lX", call,
                static_cast<unsigned long>(static_cast<uint32_t>(answer)));
  return text;
}
