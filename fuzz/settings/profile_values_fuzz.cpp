// Settings values on any text: they read as the plain reading of their documented
// forms does, and every spelling of a number reads back as that number.
#include <cerrno>
#include <cinttypes>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>

#include "fuzz/support/property.h"
#include "settings/profile_values.h"

namespace {
bool OnlyOf(const std::string& text, const char* characters) {
  return !text.empty() && text.find_first_not_of(characters) == std::string::npos;
}

// Blanks, a sign and decimal digits through strtoll; "0x" first, or blanks and
// "$", "x" or "X", then at most 8 significant hexadecimal digits through strtoul.
std::optional<int32_t> PlainReading(const std::string& text) {
  size_t at = text.find_first_not_of(' ');
  if (at == std::string::npos) return std::nullopt;
  bool hex = true;
  if (text.size() > 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X'))
    at = 2;
  else if (text[at] == '$' || text[at] == 'x' || text[at] == 'X')
    ++at;
  else
    hex = false;
  if (hex) {
    const std::string digits = text.substr(at);
    if (!OnlyOf(digits, "0123456789abcdefABCDEF")) return std::nullopt;
    const size_t first = digits.find_first_not_of('0');
    if (first != std::string::npos && digits.size() - first > 8) return std::nullopt;
    const auto bits = static_cast<uint32_t>(std::strtoul(digits.c_str(), nullptr, 16));
    int32_t value;
    std::memcpy(&value, &bits, sizeof value);
    return value;
  }
  const size_t sign = at;
  if (text[at] == '+' || text[at] == '-') ++at;
  if (!OnlyOf(text.substr(at), "0123456789")) return std::nullopt;
  errno = 0;
  const long long value = std::strtoll(text.c_str() + sign, nullptr, 10);
  if (errno == ERANGE || value < INT32_MIN || value > INT32_MAX) return std::nullopt;
  return static_cast<int32_t>(value);
}

void ReadsAsNumber(const std::string& text, int32_t number, const std::string& input) {
  Require(ProfileTextToInt(text) == number, "a spelling of a number reads as that number",
          input + "|" + text);
  Require(ProfileTextToBool(text, true) == (number != 0), "a number reads as true when not 0", input);
  Require(ProfileTextToBool(text, false) == (number != 0), "a number reads as true when not 0", input);
}

std::string Hex(const char* format, int32_t number) {
  char digits[16];
  std::snprintf(digits, sizeof digits, format, static_cast<uint32_t>(number));
  return digits;
}

void EverySpelling(int32_t number, const std::string& input) {
  const std::string decimal = std::to_string(number);
  ReadsAsNumber(decimal, number, input);
  ReadsAsNumber("   " + decimal, number, input);
  if (number >= 0) ReadsAsNumber("+" + decimal, number, input);
  std::string zeros = decimal;
  zeros.insert(number < 0 ? 1 : 0, "0000");
  ReadsAsNumber(zeros, number, input);
  ReadsAsNumber("$" + Hex("%" PRIX32, number), number, input);
  ReadsAsNumber(" x" + Hex("%08" PRIx32, number), number, input);
  ReadsAsNumber("X000" + Hex("%" PRIx32, number), number, input);
  ReadsAsNumber("0x" + Hex("%" PRIx32, number), number, input);
  ReadsAsNumber("0X" + Hex("%" PRIX32, number), number, input);
}
}  // namespace

void CheckProperties(const std::string& text) {
  const std::optional<int32_t> plain = PlainReading(text);
  Require(ProfileTextToInt(text) == plain, "the number reads as its plain reading", text);
  for (bool byDefault : {false, true})
    Require(ProfileTextToBool(text, byDefault) == (plain ? *plain != 0 : byDefault),
            "a boolean is a non-zero number, or the default when the text is none", text);
  if (plain) EverySpelling(*plain, text);

  // A region reads back as itself, and always holds a pixel.
  if (const std::optional<Rect> region = ProfileTextToRect(text)) {
    Require(!IsEmpty(*region), "a region read holds a pixel", text);
    const std::optional<Rect> again = ProfileTextToRect(RectToProfileText(*region));
    Require(again && again->left == region->left && again->top == region->top &&
                again->right == region->right && again->bottom == region->bottom,
            "a region reads back as itself", text);
  }

  uint32_t bits = 0;
  std::memcpy(&bits, text.data(), text.size() < sizeof bits ? text.size() : sizeof bits);
  int32_t number;
  std::memcpy(&number, &bits, sizeof number);
  EverySpelling(number, text);
}
