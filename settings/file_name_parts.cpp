#include "settings/file_name_parts.h"

namespace {
// Position of the last single-byte character of fileName that is one of
// delimiters, or npos.
size_t LastDelimiter(const std::string& fileName, const char* delimiters, LeadBytePredicate isLeadByte) {
  size_t found = std::string::npos;
  for (size_t at = 0; at < fileName.size(); ++at) {
    unsigned char byte = static_cast<unsigned char>(fileName[at]);
    if (isLeadByte(byte)) {
      ++at;
      continue;
    }
    for (const char* d = delimiters; *d; ++d)
      if (fileName[at] == *d) found = at;
  }
  return found;
}
}  // namespace

std::string ExtractFilePath(const std::string& fileName, LeadBytePredicate isLeadByte) {
  size_t end = LastDelimiter(fileName, "\\:", isLeadByte);
  return end == std::string::npos ? std::string() : fileName.substr(0, end + 1);
}

std::string ChangeFileExt(const std::string& fileName, const std::string& extension,
                          LeadBytePredicate isLeadByte) {
  size_t at = LastDelimiter(fileName, ".\\:", isLeadByte);
  if (at == std::string::npos || fileName[at] != '.') return fileName + extension;
  return fileName.substr(0, at) + extension;
}
