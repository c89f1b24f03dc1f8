#include "base/messages.h"

#include <gtest/gtest.h>

TEST(Messages, PathAndCodeAreFilledIn) {
  EXPECT_EQ(messages::Format("ファイル %s を作成できません", "C:\\shots\\Screen000.jpg"),
            "ファイル C:\\shots\\Screen000.jpg を作成できません");
  EXPECT_EQ(messages::Format("JPEG エラー #%d", "42"), "JPEG エラー #42");
  // A "%s" in a folder or prefix is text, not a place to fill.
  EXPECT_EQ(messages::Format("ファイル名 %s から %s までの 1000 個はすべて使われています",
                             "C:\\%s\\Screen000.jpg", "Screen999.jpg"),
            "ファイル名 C:\\%s\\Screen000.jpg から Screen999.jpg までの 1000 個はすべて使われています");
}
