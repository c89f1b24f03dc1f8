#include "app/command_line.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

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

// The word after "/s" chooses the kind for the run, in any case and in quotes
// as the shell may pass it; without one the settings decide. Words after it
// are not read.
TEST(SilentRunSource, EachWordChoosesItsKind) {
  const struct {
    const char* commandLine;
    std::optional<CaptureSource> source;
  } cases[] = {
      {"qv /s", std::nullopt},
      {"qv /s \"\"", std::nullopt},
      {"qv /s /region", CaptureSource::Region},
      {"qv /S /REGION", CaptureSource::Region},
      {"qv /s /lastregion", CaptureSource::LastRegion},
      {"qv /s /LastRegion", CaptureSource::LastRegion},
      {"qv /s /screen", CaptureSource::Screen},
      {"qv /s /window", CaptureSource::Window},
      {"qv /s /allscreens", CaptureSource::AllScreens},
      {"qv /s /AllScreens", CaptureSource::AllScreens},
      {"qv /s /underpointer", CaptureSource::ScreenUnderPointer},
      {"qv /s \"/region\"", CaptureSource::Region},
      {"qv /s\t/window   extra words", CaptureSource::Window},
      // A word that is no switch is ignored, as it always was.
      {"qv /s foo", std::nullopt},
      {"qv /s region", std::nullopt},
      {"qv /s -region", std::nullopt},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.commandLine);
    EXPECT_EQ(SilentRunSource(ProgramArguments("qv.exe", c.commandLine)), c.source);
  }
}

// Any other switch is named in the error, as it was written.
TEST(SilentRunSource, AWordItDoesNotKnowIsNamed) {
  const struct {
    const char* commandLine;
    const char* word;
  } cases[] = {
      {"qv /s /foo", "/foo"},
      {"qv /s /Regions", "/Regions"},
      {"qv /s /", "/"},
      {"qv /s /all screens", "/all"},
      {"qv /s /s", "/s"},
      {"qv /s \"/last region\"", "/last region"},
      {"qv /s /r\xC3\xA9gion", "/r\xC3\xA9gion"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.commandLine);
    try {
      SilentRunSource(ProgramArguments("qv.exe", c.commandLine));
      ADD_FAILURE() << "no error";
    } catch (const EUnknownArgument& error) {
      EXPECT_EQ(error.Message(), std::string("コマンド ラインの ") + c.word +
                                     " はわかりません。/s の後には /region、/lastregion、/screen、/window、"
                                     "/allscreens、/underpointer のどれかを置けます");
    }
  }
}

}  // namespace
