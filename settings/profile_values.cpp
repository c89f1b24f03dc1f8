#include "settings/profile_values.h"

namespace {
int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

bool IsDecimalDigit(char c) {
  return c >= '0' && c <= '9';
}

std::optional<int32_t> ReadHex(const std::string& text, size_t at) {
  if (at == text.size()) return std::nullopt;
  uint32_t value = 0;
  int significant = 0;
  for (; at < text.size(); ++at) {
    int digit = HexDigit(text[at]);
    if (digit < 0) return std::nullopt;
    if (value != 0 || digit != 0) ++significant;
    if (significant > 8) return std::nullopt;
    value = value << 4 | static_cast<uint32_t>(digit);
  }
  // The digits are the two's complement bits; spelled out, as converting an
  // unsigned value above INT32_MAX is left to the compiler before C++20.
  if (value <= 0x7FFFFFFFu) return static_cast<int32_t>(value);
  return -static_cast<int32_t>(~value) - 1;
}

std::optional<int32_t> ReadDecimal(const std::string& text, size_t at, bool negative) {
  if (at == text.size()) return std::nullopt;
  const int64_t limit = negative ? int64_t{1} << 31 : (int64_t{1} << 31) - 1;
  int64_t magnitude = 0;
  for (; at < text.size(); ++at) {
    if (!IsDecimalDigit(text[at])) return std::nullopt;
    magnitude = magnitude * 10 + (text[at] - '0');
    if (magnitude > limit) return std::nullopt;
  }
  return static_cast<int32_t>(negative ? -magnitude : magnitude);
}
}  // namespace

std::optional<int32_t> ProfileTextToInt(const std::string& original) {
  std::string text = original;
  if (text.size() > 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X')) text.replace(0, 2, "$");

  size_t at = text.find_first_not_of(' ');
  if (at == std::string::npos) return std::nullopt;
  bool signed_ = text[at] == '+' || text[at] == '-';
  bool negative = text[at] == '-';
  if (signed_) ++at;
  if (at < text.size() && (text[at] == '$' || text[at] == 'x' || text[at] == 'X')) {
    if (signed_) return std::nullopt;
    return ReadHex(text, at + 1);
  }
  return ReadDecimal(text, at, negative);
}

bool ProfileTextToBool(const std::string& text, bool defaultValue) {
  std::optional<int32_t> value = ProfileTextToInt(text);
  return value ? *value != 0 : defaultValue;
}

std::optional<Rect> ProfileTextToRect(const std::string& text) {
  int32_t sides[4];
  size_t at = 0;
  for (int i = 0; i < 4; ++i) {
    const size_t end = i < 3 ? text.find(',', at) : text.size();
    if (end == std::string::npos) return std::nullopt;
    const std::optional<int32_t> side = ProfileTextToInt(text.substr(at, end - at));
    if (!side) return std::nullopt;
    sides[i] = *side;
    at = end + 1;
  }
  const Rect rect = {sides[0], sides[1], sides[2], sides[3]};
  if (IsEmpty(rect)) return std::nullopt;
  return rect;
}

std::string RectToProfileText(const Rect& rect) {
  return std::to_string(rect.left) + "," + std::to_string(rect.top) + "," + std::to_string(rect.right) + "," +
         std::to_string(rect.bottom);
}
