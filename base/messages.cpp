#include "base/messages.h"

namespace messages {
std::string Format(const char* pattern, const std::string& value) {
  std::string text = pattern;
  for (const char* token : {"%s", "%d"}) {
    auto at = text.find(token);
    if (at != std::string::npos) return text.replace(at, 2, value);
  }
  return text;
}
}  // namespace messages
