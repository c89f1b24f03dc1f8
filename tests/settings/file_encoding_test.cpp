#include "settings/file_encoding.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(DetectFileEncoding, TellsTheWayASettingsFileWasSaved) {
  const struct {
    const char* what;
    std::string bytes;
    FileEncoding encoding;
  } cases[] = {
      {"empty", "", FileEncoding::Ansi},
      {"ASCII", "[Quarvelin]\r\nPath=C:\\shots\\\r\n", FileEncoding::Ansi},
      {"UTF-16LE with its mark", std::string("\xFF\xFE[\0Q\0", 6), FileEncoding::Utf16Le},
      {"UTF-8 with its mark", "\xEF\xBB\xBF[Quarvelin]\r\n", FileEncoding::Utf8},
      {"UTF-8 without a mark", "[Quarvelin]\r\nPath=C:\\\xE6\x97\xA5\xE6\x9C\xAC\\\r\n", FileEncoding::Utf8},
      {"UTF-8 with an emoji", "Prefix=\xF0\x9F\x93\xB7\r\n", FileEncoding::Utf8},
      {"code page 1252: caf\xE9", "Prefix=caf\xE9\r\n", FileEncoding::Ansi},
      {"code page 932: a folder of 表", "Path=C:\\\x95\x5C\\\r\n", FileEncoding::Ansi},
      {"code page 932: 日本", "Prefix=\x93\xFA\x96\x7B\r\n", FileEncoding::Ansi},
      {"UTF-8 cut short at the end", "Prefix=\xE6\x97", FileEncoding::Ansi},
      {"an overlong form", "Prefix=\xC0\xAF", FileEncoding::Ansi},
      {"a surrogate", "Prefix=\xED\xA0\x80", FileEncoding::Ansi},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(DetectFileEncoding(c.bytes), c.encoding);
  }
}

}  // namespace
