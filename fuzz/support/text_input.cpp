#include <cstddef>
#include <cstdint>
#include <string>

#include "fuzz/support/property.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  CheckProperties(std::string(reinterpret_cast<const char*>(data), size));
  return 0;
}
