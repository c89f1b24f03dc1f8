#include "app/command_line.h"

#include <gtest/gtest.h>

namespace {

struct SplitCase {
  const char* text;
  std::vector<std::string> words;
};

TEST(SplitCommandLine, WordsQuotesAndSeparators) {
  const SplitCase cases[] = {
      {"", {}},
      {"   \t ", {}},
      {"qv.exe", {"qv.exe"}},
      {"qv.exe /s", {"qv.exe", "/s"}},
      {"qv.exe   /s\tfoo", {"qv.exe", "/s", "foo"}},
      {"\"C:\\Program Files\\qv.exe\" \"/s\"", {"C:\\Program Files\\qv.exe", "/s"}},
      {"qv.exe \"a b\"c d", {"qv.exe", "a bc", "d"}},
      {"qv.exe ab\"c d\"e", {"qv.exe", "abc de"}},
      {"qv.exe \"\" /s", {"qv.exe", "/s"}},
      {"qv.exe \"\"\"\" /s", {"qv.exe", "/s"}},
      {"qv.exe \"unterminated run", {"qv.exe", "unterminated run"}},
      {"qv.exe \x01/s\x1f", {"qv.exe", "/s"}},
      {"qv.exe \x95\x5c /s", {"qv.exe", "\x95\x5c", "/s"}},  // bytes above 127 are no separators
  };
  for (const SplitCase& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(SplitCommandLine(c.text), c.words);
  }
}

TEST(SplitCommandLine, LongArgumentsStayWhole) {
  std::string longWord(4096, 'x');
  EXPECT_EQ(SplitCommandLine("qv.exe " + longWord + " /s"),
            (std::vector<std::string>{"qv.exe", longWord, "/s"}));
}

TEST(ProgramArguments, ArgumentZeroIsTheExecutableNotTheFirstWord) {
  EXPECT_EQ(ProgramArguments("C:\\Tools\\qv.exe", "qv /s"),
            (std::vector<std::string>{"C:\\Tools\\qv.exe", "/s"}));
  EXPECT_EQ(ProgramArguments("C:\\Tools\\qv.exe", ""), (std::vector<std::string>{"C:\\Tools\\qv.exe"}));
}

TEST(IsSilentRun, OnlySlashSInAnyCaseAsTheFirstArgument) {
  struct Case {
    const char* commandLine;
    bool silent;
  };
  const Case cases[] = {
      {"qv", false},        {"qv /s", true},      {"qv /S", true},       {"qv /s foo", true},
      {"qv \"/s\"", true},  {"qv -s", false},     {"qv s", false},       {"qv /silent", false},
      {"qv foo /s", false}, {"qv \"\" /s", true}, {"qv \"/s \"", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.commandLine);
    EXPECT_EQ(IsSilentRun(ProgramArguments("qv.exe", c.commandLine)), c.silent);
  }
}

}  // namespace
