#include "base/hot_key.h"

#include <gtest/gtest.h>

#include <optional>
#include <set>
#include <string>

namespace {

constexpr TShortCut kCtrlAlt = scCtrl | scAlt;

// The shell's link object and the hot key control hold the key in one word; a
// key goes into it and comes back out as itself, the extended-block mark
// included. Bits of the word that no key carries mean nothing.
TEST(HotKeyWord, ModifiersMoveIntoTheHighByteAndBack) {
  enum Way { kBoth, kIntoTheWord, kOutOfTheWord };
  const struct {
    const char* what;
    TShortCut shortCut;
    uint16_t word;
    Way way;
  } cases[] = {
      {"no hot key", 0, 0, kBoth},
      {"Ctrl+Shift+F3", kCtrlShiftF3, 0x372, kBoth},
      {"Alt+A", scAlt | 'A', 0x441, kBoth},
      {"Shift+Ctrl+Alt+Z", scShift | kCtrlAlt | 'Z', 0x75A, kBoth},
      {"Shift alone", scShift | 'A', 0x141, kBoth},
      {"a key without modifiers", 0x72, 0x072, kBoth},
      {"modifiers without a key", scModifiers, 0x700, kBoth},
      {"Ctrl+Alt+Home of the extended block", kCtrlAlt | scExtended | 0x24, 0xE24, kBoth},
      {"the low 13 bits pass into the word", 0x1FFF, 0x1FFF, kIntoTheWord},
      {"flags no key carries are dropped", 'A', 0xF041, kOutOfTheWord},
      {"beside the modifiers", kCtrlAlt | 'P', 0x1650, kOutOfTheWord},
  };
  for (const auto& c : cases) {
    if (c.way != kOutOfTheWord) {
      EXPECT_EQ(ShortCutToHotKey(c.shortCut), c.word) << c.what;
    }
    if (c.way != kIntoTheWord) {
      EXPECT_EQ(HotKeyToShortCut(c.word), c.shortCut) << c.what;
    }
  }
}

TEST(HotKeyText, ModifiersInTheirOrderThenTheKeysName) {
  const struct {
    TShortCut key;
    const char* text;
  } cases[] = {
      {0, "None"},
      {scCtrl | scAlt, "None"},  // modifiers with no key are no key
      {kCtrlShiftF3, "Ctrl+Shift+F3"},
      {kCtrlAlt | 'P', "Ctrl+Alt+P"},
      {scAlt | scShift | scCtrl | 'Z', "Ctrl+Shift+Alt+Z"},
      {scShift | scAlt | '7', "Shift+Alt+7"},
      {0x70, "F1"},
      {kCtrlAlt | 0x87, "Ctrl+Alt+F24"},
      {kCtrlAlt | scExtended | 0x24, "Ctrl+Alt+Home"},  // the extended block is not written
      {kCtrlAlt | 0x24, "Ctrl+Alt+Home"},
      {kCtrlAlt | 0x21, "Ctrl+Alt+PageUp"},
      {kCtrlAlt | 0x65, "Ctrl+Alt+Num5"},
      {kCtrlAlt | 0x6F, "Ctrl+Alt+NumDivide"},
      {kCtrlAlt | 0xBB, "Ctrl+Alt+OemPlus"},
      {kCtrlAlt | 0xE2, "Ctrl+Alt+Oem102"},
      {kCtrlAlt | 0x13, "Ctrl+Alt+Pause"},
      {kCtrlAlt | 0xE5, "Ctrl+Alt+VKE5"},  // no name of its own
      {kCtrlAlt | 0x0A, "Ctrl+Alt+VK0A"},
  };
  for (const auto& c : cases) EXPECT_EQ(HotKeyText(c.key), c.text) << std::hex << c.key;
}

// Every key the hot key control takes, with every set of modifiers, reads back
// from its text as itself, and no two keys share a text in any letter case. The
// keys it does not take (mouse buttons, the modifiers, and Enter, Tab, Space,
// Delete, Esc and Backspace, with which it clears itself) read as none.
TEST(HotKeyText, EveryKeyReadsBackAsItself) {
  const std::set<unsigned> notTaken = {0x01, 0x02, 0x04, 0x05, 0x06, 0x08, 0x09, 0x0D, 0x10, 0x11,
                                       0x12, 0x1B, 0x20, 0x2E, 0xA0, 0xA1, 0xA2, 0xA3, 0xA4, 0xA5};
  std::set<std::string> texts;
  for (unsigned code = 1; code <= 0xFE; ++code) {
    for (unsigned modifiers : {0u, unsigned{scShift}, unsigned{kCtrlAlt}, unsigned{kCtrlAlt | scShift}}) {
      const TShortCut key = static_cast<TShortCut>(modifiers | code);
      const std::string text = HotKeyText(key);
      const std::optional<TShortCut> read = HotKeyFromText(text);
      if (notTaken.count(code)) {
        EXPECT_FALSE(read) << text;
        continue;
      }
      EXPECT_EQ(read, std::optional<TShortCut>(key)) << text;
      std::string lower;
      for (char ch : text) lower += static_cast<char>(ch >= 'A' && ch <= 'Z' ? ch - 'A' + 'a' : ch);
      EXPECT_TRUE(texts.insert(lower).second) << text << " names two keys";
    }
  }
}

// Read without regard to letter case, blanks or the order of the modifiers;
// anything else names no key and the caller takes the default.
TEST(HotKeyText, TextIsReadInAnyCaseAndOrder) {
  const std::optional<TShortCut> none;
  const struct {
    const char* text;
    std::optional<TShortCut> key;
  } cases[] = {
      {"ctrl+alt+p", kCtrlAlt | 'P'},
      {"ALT+CTRL+P", kCtrlAlt | 'P'},
      {" Ctrl + Alt + P ", kCtrlAlt | 'P'},
      {"shift+ctrl+f3", kCtrlShiftF3},
      {"Ctrl+Alt+pageup", kCtrlAlt | 0x21},
      {"Ctrl+Alt+VK21", kCtrlAlt | 0x21},  // a named key by its code too
      {"ctrl+alt+vk41", kCtrlAlt | 'A'},
      {"Ctrl+Alt+oem102", kCtrlAlt | 0xE2},
      {"F12", 0x7B},
      {"none", TShortCut{0}},
      {"NONE", TShortCut{0}},
      {"", none},
      {"Ctrl+", none},
      {"+P", none},
      {"Ctrl++P", none},
      {"Ctrl+Ctrl+P", none},
      {"Win+P", none},
      {"P+Ctrl", none},
      {"Ctrl-Alt-P", none},
      {"Ctrl+Alt+PP", none},
      {"Ctrl+None", none},
      {"Ctrl+Alt+Shift", none},
      {"Ctrl+Alt+Enter", none},
      {"Ctrl+Alt+VK0D", none},
      {"Ctrl+Alt+VK20", none},
      {"Ctrl+Alt+VK2E", none},
      {"Ctrl+Alt+VK10", none},
      {"Ctrl+Alt+VK1FF", none},
      {"Ctrl+Alt+VKG1", none},
      {"Ctrl+Alt+F25", none},
      {"Ctrl+Alt+Num10", none},
      {"1", TShortCut{'1'}},
  };
  for (const auto& c : cases) EXPECT_EQ(HotKeyFromText(c.text), c.key) << "\"" << c.text << "\"";
}

// A key typed alone, or with Shift, Ctrl or Alt alone, would take that key from
// every other program; the shortcut Properties page of Windows adds Ctrl+Alt.
// Two modifiers stand, and so does a function key, alone too. A key the
// control never takes from the keyboard, put there by another program, is no
// key, as it is when typed; so are modifiers with no key, which the control
// shows while they are held, waiting for their key.
TEST(HotKeyTyping, AKeyTypedAloneGetsCtrlAlt) {
  const struct {
    const char* what;
    TShortCut typed, taken, shownWhileTyping;
  } cases[] = {
      {"no key", 0, 0, 0},
      {"P", 'P', kCtrlAlt | 'P', kCtrlAlt | 'P'},
      {"Shift+P", scShift | 'P', scShift | kCtrlAlt | 'P', scShift | kCtrlAlt | 'P'},
      {"Ctrl+P", scCtrl | 'P', kCtrlAlt | 'P', kCtrlAlt | 'P'},
      {"Alt+P", scAlt | 'P', kCtrlAlt | 'P', kCtrlAlt | 'P'},
      {"Ctrl+Shift+P", scCtrl | scShift | 'P', scCtrl | scShift | 'P', scCtrl | scShift | 'P'},
      {"Shift+Alt+P", scShift | scAlt | 'P', scShift | scAlt | 'P', scShift | scAlt | 'P'},
      {"Ctrl+Alt+P", kCtrlAlt | 'P', kCtrlAlt | 'P', kCtrlAlt | 'P'},
      {"Ctrl+Shift+Alt+P", kCtrlAlt | scShift | 'P', kCtrlAlt | scShift | 'P', kCtrlAlt | scShift | 'P'},
      {"Home of the extended block", scExtended | 0x24, scExtended | kCtrlAlt | 0x24,
       scExtended | kCtrlAlt | 0x24},
      {"Num5", 0x65, kCtrlAlt | 0x65, kCtrlAlt | 0x65},
      {"F5", 0x74, 0x74, 0x74},
      {"Ctrl+F1", scCtrl | 0x70, scCtrl | 0x70, scCtrl | 0x70},
      {"Shift+F24", scShift | 0x87, scShift | 0x87, scShift | 0x87},
      {"Ctrl+Shift+F3", kCtrlShiftF3, kCtrlShiftF3, kCtrlShiftF3},
      {"a bit no key carries", 0x1000 | 'P', kCtrlAlt | 'P', kCtrlAlt | 'P'},
      {"Ctrl+Shift with no key", scCtrl | scShift, 0, scCtrl | scShift},
      {"Alt held on the extended block", scAlt | scExtended, 0, scAlt | scExtended},
      {"Shift as the key", kCtrlAlt | 0x10, 0, 0},
      {"Space", 0x20, 0, 0},
      {"Ctrl+Shift+Delete", scCtrl | scShift | scExtended | 0x2E, 0, 0},
      {"Enter", kCtrlAlt | 0x0D, 0, 0},
      {"the left mouse button", 0x01, 0, 0},
      {"code 0xFF", kCtrlAlt | 0xFF, 0, 0},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(HotKeyAsTyped(c.typed), c.taken) << c.what;
    EXPECT_EQ(HotKeyWhileTyping(c.typed), c.shownWhileTyping) << c.what;
  }
}

// Whatever the control holds, the key taken from it is written as text that
// the settings file reads back, by the same rules, as that key: no key the
// control holds is saved as text that reads as another.
TEST(HotKeyTyping, EveryKeyTakenReadsBackAsTaken) {
  for (unsigned code = 0; code <= 0xFF; ++code) {
    for (unsigned flags = 0; flags <= 0xF; ++flags) {  // Shift, Ctrl, Alt and the extended block
      const TShortCut taken = HotKeyAsTyped(HotKeyToShortCut(static_cast<uint16_t>(flags << 8 | code)));
      const std::string text = HotKeyText(taken);
      const std::optional<TShortCut> read = HotKeyFromText(text);
      ASSERT_TRUE(read) << text << " names no key";
      EXPECT_EQ(HotKeyAsTyped(*read), taken & ~scExtended)
          << std::hex << code << " " << flags << ": " << text;
    }
  }
}

// The keys of the extended block carry its mark; those of the number pad,
// with the same codes when Num Lock is off, are other keys and do not.
TEST(HotKeyTyping, KeysOfTheExtendedBlockAreMarked) {
  for (unsigned code : {0x21u, 0x22u, 0x23u, 0x24u, 0x25u, 0x26u, 0x27u, 0x28u, 0x2Du, 0x2Eu, 0x6Fu, 0x90u,
                        0x5Bu, 0x5Du, 0xADu, 0xB3u})
    EXPECT_EQ(WithExtendedMark(static_cast<TShortCut>(kCtrlAlt | code)), kCtrlAlt | scExtended | code)
        << std::hex << code;
  for (unsigned code : {0x00u, 0x0Cu, 0x41u, 0x60u, 0x67u, 0x6Au, 0x6Bu, 0x72u, 0xBAu, 0xE2u})
    EXPECT_EQ(WithExtendedMark(static_cast<TShortCut>(kCtrlAlt | code)), kCtrlAlt | code) << std::hex << code;
}

// RegisterHotKey takes the modifiers as MOD_ALT 1, MOD_CONTROL 2 and MOD_SHIFT 4
// and the key by its code, the same wherever on the keyboard it is.
TEST(HotKeyRegister, ModifiersAsRegisterHotKeyTakesThem) {
  const struct {
    const char* what;
    TShortCut key;
    RegisteredHotKey registered;
  } cases[] = {
      {"no key", 0, {0, 0}},
      {"Ctrl+Shift+F3", kCtrlShiftF3, {2 | 4, 0x72}},
      {"Alt+A", scAlt | 'A', {1, 'A'}},
      {"Shift+Ctrl+Alt+Z", scShift | kCtrlAlt | 'Z', {1 | 2 | 4, 'Z'}},
      {"Ctrl+Alt+Home of the extended block", kCtrlAlt | scExtended | 0x24, {1 | 2, 0x24}},
      {"Ctrl+Alt+Home of the number pad", kCtrlAlt | 0x24, {1 | 2, 0x24}},
      {"F5", 0x74, {0, 0x74}},
  };
  for (const auto& c : cases) {
    const RegisteredHotKey registered = HotKeyToRegister(c.key);
    EXPECT_EQ(registered.modifiers, c.registered.modifiers) << c.what;
    EXPECT_EQ(registered.virtualKey, c.registered.virtualKey) << c.what;
  }
}

}  // namespace
