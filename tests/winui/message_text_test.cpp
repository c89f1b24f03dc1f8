#include "winui/message_text.h"

#include <gtest/gtest.h>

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
