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

TEST(WithClosingPeriod, AddedAfterLettersDigitsAndWideCharactersOnly) {
  struct Case {
    std::string message, shown;
  };
  const Case cases[] = {
      {"Error in QueryInterface", "Error in QueryInterface."},
      {"", ""},
      {"Done.", "Done."},
      {"Stop!", "Stop!"},
      {"trailing blank ", "trailing blank "},
      {"line\n", "line\n"},
      {"range 1-", "range 1-"},
      {"(note)", "(note)"},
      {"code 42", "code 42."},
      {"drive C:", "drive C:."},
      {"C:\\shots/", "C:\\shots/."},
      {"C:\\shots\\", "C:\\shots\\."},
      {"ファイル C:\\a.jpg を作成できません", "ファイル C:\\a.jpg を作成できません."},
      {"x,", "x,"},
  };
  for (const Case& c : cases) EXPECT_EQ(WithClosingPeriod(c.message), c.shown) << c.message;
}
