#pragma once
// Unnamed output files as a writer leaves them, for the naming's tests.
#include <cstdint>
#include <string>
#include <vector>

#include "pictures/files.h"

// An unnamed file in the folder of nearName holding bytes.
inline OutputFile UnnamedWith(const std::string& nearName, const std::vector<uint8_t>& bytes = {'p'}) {
  OutputFile file = OutputFile::CreateUnnamed(nearName);
  if (!bytes.empty()) file.Write(bytes.data(), bytes.size());
  return file;
}
