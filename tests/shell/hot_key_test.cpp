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

}  // namespace
