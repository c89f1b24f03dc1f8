#include "base/messages.h"

#include <gtest/gtest.h>

TEST(Messages, PathAndCodeAreFilledIn) {
  EXPECT_EQ(messages::Format(messages::kCannotCreateFile, "C:\\shots\\Screen000.jpg"),
            "ファイル C:\\shots\\Screen000.jpg を作成できません");
  // A "%s" in a folder or prefix is text, not a place to fill.
  EXPECT_EQ(messages::Format(messages::kAllNamesTaken, "C:\\%s\\Screen000.jpg", "Screen999.jpg"),
            "ファイル名 C:\\%s\\Screen000.jpg から Screen999.jpg までの 1000 個はすべて使われています");
}
