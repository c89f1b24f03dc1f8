#pragma once
// A settings file's bytes as the tests write and compare them.
#include <cstdint>
#include <string>
#include <vector>

#include "base/text.h"

inline std::vector<uint8_t> Bytes(const std::string& text) {
  return std::vector<uint8_t>(text.begin(), text.end());
}

inline std::string Text(const std::vector<uint8_t>& bytes) {
  return std::string(bytes.begin(), bytes.end());
}

// UTF-16LE with its byte-order mark, as Windows saves a Unicode file.
inline std::string Utf16(const std::string& utf8) {
  const std::wstring wide = Utf8ToWide(utf8);
  return std::string("\xFF\xFE") + std::string(reinterpret_cast<const char*>(wide.data()), wide.size() * 2);
}
