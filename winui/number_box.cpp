#include "winui/number_box.h"

#include <algorithm>

std::optional<int> NumberWithin(const std::string& text, int low, int high) {
  size_t at = text.find_first_not_of(' ');
  if (at == std::string::npos) return std::nullopt;
  const size_t end = text.find_last_not_of(' ') + 1;
  const bool negative = text[at] == '-';
  if (text[at] == '-' || text[at] == '+') ++at;
  if (at == end) return std::nullopt;
  // Digits past any int only take the number further past the range.
  constexpr long long kPastAnyInt = 1LL << 40;
  long long magnitude = 0;
  for (; at < end; ++at) {
    if (text[at] < '0' || text[at] > '9') return std::nullopt;
    magnitude = std::min(magnitude * 10 + (text[at] - '0'), kPastAnyInt);
  }
  return static_cast<int>(std::clamp<long long>(negative ? -magnitude : magnitude, low, high));
}
