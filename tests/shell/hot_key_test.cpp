#include "shell/hot_key.h"

#include <gtest/gtest.h>

namespace {

TEST(ShortCutToHotKey, ModifierBitsMoveIntoTheHighByte) {
  const struct {
    const char* what;
    TShortCut shortCut;
    uint16_t hotKey;
  } cases[] = {
      {"no hot key", 0, 0},
      {"Ctrl+Shift+F3", 0x6072, 0x372},
      {"Alt+A", 0x8041, 0x441},
      {"Shift+Ctrl+Alt+Z", 0xE05A, 0x75A},
      {"Shift alone", 0x2041, 0x141},
      {"key without modifiers", 0x0072, 0x072},
      {"low 13 bits pass through", 0x1FFF, 0x1FFF},
      {"modifiers without key", 0xE000, 0x700},
  };
  for (const auto& c : cases) EXPECT_EQ(ShortCutToHotKey(c.shortCut), c.hotKey) << c.what;
}

// The hot key control and a shortcut give the key back in the same word: it
// reads as the TShortCut it was made from, the extended-block flag included.
TEST(HotKeyToShortCut, UndoesShortCutToHotKey) {
  const struct {
    const char* what;
    uint16_t hotKey;
    TShortCut shortCut;
  } cases[] = {
      {"no hot key", 0, 0},
      {"Ctrl+Shift+F3", 0x372, 0x6072},
      {"Alt+A", 0x441, 0x8041},
      {"Ctrl+Alt+Home of the extended block", 0xE24, 0xC824},
      {"Shift+Ctrl+Alt+Z", 0x75A, 0xE05A},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(HotKeyToShortCut(c.hotKey), c.shortCut) << c.what;
    EXPECT_EQ(ShortCutToHotKey(c.shortCut), c.hotKey) << c.what;
  }
}

}  // namespace
