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

std::string Format(const char* pattern, const std::string& first, const std::string& second) {
  std::string text = pattern;
  // Both places are found in the pattern, never in a value put in.
  const auto at = text.find("%s");
  if (at == std::string::npos) return text;
  const auto next = text.find("%s", at + 2);
  if (next != std::string::npos) text.replace(next, 2, second);
  return text.replace(at, 2, first);
}
}  // namespace messages

std::string WithClosingPeriod(const std::string& message) {
  if (!message.empty() && static_cast<unsigned char>(message.back()) > '.') return message + ".";
  return message;
}
