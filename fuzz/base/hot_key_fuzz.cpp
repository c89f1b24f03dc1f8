// The hot key on any input: what reads as a key is written back as text that
// reads as the same key, in any letter case; any key written reads back as
// itself or as none; any word of the hot key control gives a key that goes back
// into the word as itself; the typing rules leave a key that needs no change
// alone, and the key they take reads back from its text as taken.
#include <cstdint>
#include <cstring>
#include <optional>
#include <string>

#include "base/hot_key.h"
#include "fuzz/support/property.h"

namespace {
std::string WithCase(std::string text, bool upper) {
  for (char& c : text) {
    if (upper && c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    if (!upper && c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  return text;
}

int Modifiers(TShortCut key) {
  return ((key & scShift) != 0) + ((key & scCtrl) != 0) + ((key & scAlt) != 0);
}
}  // namespace

void CheckProperties(const std::string& text) {
  const std::optional<TShortCut> read = HotKeyFromText(text);
  Require(HotKeyFromText(WithCase(text, true)) == read && HotKeyFromText(WithCase(text, false)) == read,
          "the text reads the same in any letter case", text);
  if (read) {
    Require((*read & ~(scModifiers | 0xFF)) == 0, "a key read is a key code with modifiers", text);
    Require(HotKeyFromText(HotKeyText(*read)) == read, "a key read is written as text that reads as it",
            text);
  }

  // Any 16 bits as a key: written and read back as that key, or as none.
  uint16_t bits = 0;
  std::memcpy(&bits, text.data(), text.size() < sizeof bits ? text.size() : sizeof bits);
  const TShortCut key = HotKeyToShortCut(bits);
  Require((key & ~(scModifiers | scExtended | 0xFF)) == 0,
          "a word gives a key code with modifiers and the extended mark", text);
  Require(HotKeyToShortCut(ShortCutToHotKey(key)) == key, "a key goes into the word and back as itself",
          text);
  const std::optional<TShortCut> back = HotKeyFromText(HotKeyText(key));
  const TShortCut expected = (key & 0xFF) ? static_cast<TShortCut>(key & (scModifiers | 0xFF)) : 0;
  Require(!back || *back == expected, "a key written reads back as itself, without the extended block", text);

  const TShortCut typed = HotKeyAsTyped(key);
  Require(HotKeyAsTyped(typed) == typed, "the typing rules change a key at most once", text);
  const unsigned code = key & 0xFF;
  Require(typed == 0 || (code >= 0x70 && code <= 0x87) || Modifiers(typed) >= 2,
          "a key typed is no key, a function key or a key with two modifiers", text);
  Require(typed == 0 ||
              ((typed & 0xFF) == code && (typed & scExtended) == (key & scExtended) && (typed & key) == key),
          "the typing rules only add modifiers, or take no key", text);
  const std::optional<TShortCut> taken = HotKeyFromText(HotKeyText(typed));
  Require(taken && HotKeyAsTyped(*taken) == (typed & ~scExtended),
          "a key taken reads back from its text as taken", text);
}
