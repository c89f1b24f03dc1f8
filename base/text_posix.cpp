#include "base/text.h"

std::string AnsiToUtf8(const std::string& ansi) {
  return ansi;
}

std::string AnsiLowerCase(const std::string& text) {
  std::string lower = text;
  for (char& c : lower)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return lower;
}
