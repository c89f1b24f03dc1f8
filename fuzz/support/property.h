#pragma once
// Each fuzz target checks its properties on the input's bytes, taken as text; a
// broken one aborts, so that libFuzzer keeps the input and names it.
#include <cstdio>
#include <cstdlib>
#include <string>

void CheckProperties(const std::string& input);

inline void Require(bool holds, const char* property, const std::string& input) {
  if (holds) return;
  std::fprintf(stderr, "property broken: %s\ninput bytes:", property);
  for (unsigned char byte : input) std::fprintf(stderr, " %02X", byte);
  std::fprintf(stderr, "\n");
  std::abort();
}
