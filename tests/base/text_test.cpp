#include "base/text.h"

#include <gtest/gtest.h>

TEST(TrimText, BlanksAndControlCharactersGoFromBothEnds) {
  EXPECT_EQ(TrimText("  Shot  "), "Shot");
  EXPECT_EQ(TrimText("\t\r\n Shot \x01"), "Shot");
  EXPECT_EQ(TrimText("a b"), "a b");
  EXPECT_EQ(TrimText("   "), "");
  EXPECT_EQ(TrimText(""), "");
  EXPECT_EQ(TrimText("\x95\x5c "), "\x95\x5c");  // bytes above 127 stay
}
