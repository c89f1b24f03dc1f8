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
      {"UTF-16BE with its mark", std::string("\xFE\xFF\0[\0Q", 6), FileEncoding::Utf16Be},
      {"UTF-16LE without a mark", std::string("[\0Q\0\r\0\n\0", 8), FileEncoding::Utf16LeUnmarked},
      // 一 (U+4E00) has a zero first byte; the ASCII around it outweighs it.
      {"UTF-16LE without a mark: 一", std::string("P\0=\0\0N\r\0\n\0", 10), FileEncoding::Utf16LeUnmarked},
      {"UTF-16LE without a mark, cut short", std::string("[\0Q\0u", 5), FileEncoding::Utf16LeUnmarked},
      {"UTF-16BE without a mark is no UTF-16LE", std::string("\0[\0Q\0\r\0\n", 8), FileEncoding::Ansi},
      {"zero bytes after the text", std::string("[Quarvelin]\r\n\0\0\0\0\0", 18), FileEncoding::Ansi},
      {"zero bytes only", std::string(4096, '\0'), FileEncoding::Ansi},
      {"a stray zero byte in ANSI text", std::string("[Quarvelin]\r\nPrefix=a\0b\r\n", 25),
       FileEncoding::Ansi},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(DetectFileEncoding(c.bytes), c.encoding);
  }
}

TEST(Utf16Text, ReadsEveryUtf16FormInTheMachinesOrder) {
  const struct {
    const char* what;
    std::string bytes;
    FileEncoding encoding;
    std::u16string text;
  } cases[] = {
      {"little-endian after its mark", std::string("\xFF\xFE[\0\x2C\x67", 6), FileEncoding::Utf16Le, u"[本"},
      {"big-endian after its mark", std::string("\xFE\xFF\0[\x67\x2C", 6), FileEncoding::Utf16Be, u"[本"},
      {"little-endian without a mark", std::string("[\0\x2C\x67", 4), FileEncoding::Utf16LeUnmarked, u"[本"},
      {"a character beyond the BMP, big-endian", std::string("\xFE\xFF\xD8\x3D\xDC\xF7", 6),
       FileEncoding::Utf16Be, u"\U0001F4F7"},
      {"a last odd byte", std::string("\xFE\xFF\0A\0", 5), FileEncoding::Utf16Be, u"A"},
      {"only the mark", "\xFE\xFF", FileEncoding::Utf16Be, u""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(Utf16Text(c.bytes, c.encoding), c.text);
  }
}

}  // namespace
