// Settings files of every encoding a user can have, through the real profile
// functions. Runs with Wine's default code page (1252) and with 932, each with
// names from outside its code page.
#include <gtest/gtest.h>
#include <windows.h>

#include <string>
#include <vector>

#include "base/text.h"
#include "settings/settings_file.h"
#include "tests/support/foreign_names.h"
#include "tests/support/test_files.h"

namespace {

std::vector<uint8_t> Bytes(const std::string& text) {
  return std::vector<uint8_t>(text.begin(), text.end());
}
std::string Text(const std::vector<uint8_t>& bytes) {
  return std::string(bytes.begin(), bytes.end());
}
std::string Utf16(const std::string& utf8) {
  const std::wstring wide = Utf8ToWide(utf8);
  return std::string("\xFF\xFE") + std::string(reinterpret_cast<const char*>(wide.data()), wide.size() * 2);
}

class SettingsEncoding : public ::testing::Test {
 protected:
  // A new name for every file: the profile functions may keep a parsed copy of
  // a file whose time has not moved.
  std::string NewIni() { return dir_ / ("Quarvelin" + std::to_string(++written_) + ".ini"); }
  CaptureSettings Load(const std::string& ini) const { return LoadSettings(ini, "C:\\fallback\\"); }
  TempDir dir_;
  int written_ = 0;
};

// A file that the ANSI code page holds stays as the earlier program wrote it.
TEST_F(SettingsEncoding, AFileThatHoldsEveryValueKeepsItsCodePage) {
  const std::string ini = NewIni();
  WriteBytes(ini, Bytes("; mine\r\n[Quarvelin]\r\nPrefix=Old\r\n"));
  SaveSettings(ini, true, false, "Shot", "C:\\shots\\");
  EXPECT_EQ(
      Text(ReadBytes(ini)),
      "; mine\r\n[Quarvelin]\r\nPrefix=Shot\r\nCaptureScreen=1\r\nSaveBMPFormat=0\r\nPath=C:\\shots\\\r\n");
}

// A value the code page cannot hold is never stored as "?": the file becomes
// UTF-16 with its mark, every other line kept, and reads back exactly.
TEST_F(SettingsEncoding, AValueTheCodePageCannotHoldMakesTheFileUtf16) {
  const std::string folder = dir_ / ForeignFolderName() + "\\";
  MakeDirectory(folder);
  for (bool fileExists : {true, false}) {
    SCOPED_TRACE(fileExists ? "an ANSI file" : "no file yet");
    const std::string ini = NewIni();
    if (fileExists) WriteBytes(ini, Bytes("; mine\r\n[Quarvelin]\r\nPrefix=Old\r\n"));
    SaveSettings(ini, false, true, ForeignFileName(), folder);
    const std::string bytes = Text(ReadBytes(ini));
    EXPECT_EQ(bytes.compare(0, 2, "\xFF\xFE"), 0) << "no UTF-16 mark";
    if (fileExists) {
      EXPECT_NE(bytes.find(Utf16("; mine\r\n")), std::string::npos);
    }
    EXPECT_EQ(bytes.find(Utf16("?")), std::string::npos);
    CaptureSettings loaded = Load(ini);
    EXPECT_FALSE(loaded.FCaptureScreen);
    EXPECT_TRUE(loaded.FSaveBMPFormat);
    EXPECT_EQ(loaded.FPrefix, ForeignFileName());
    EXPECT_EQ(loaded.FPath, folder);
  }
}

// What a text editor saves: UTF-8, with or without its mark. It reads as UTF-8,
// and saving keeps every line in a UTF-16 file.
TEST_F(SettingsEncoding, AFileSavedAsUtf8ReadsAsUtf8) {
  const std::string folder = dir_ / ForeignFolderName() + "\\";
  MakeDirectory(folder);
  for (const char* mark : {"", "\xEF\xBB\xBF"}) {
    SCOPED_TRACE(*mark ? "with its mark" : "without a mark");
    const std::string ini = NewIni();
    WriteBytes(ini, Bytes(std::string(mark) + "[Quarvelin]\r\nCaptureScreen=1\r\nPrefix=" +
                          ForeignFileName() + "\r\nPath=" + folder + "\r\n"));
    CaptureSettings loaded = Load(ini);
    EXPECT_TRUE(loaded.FCaptureScreen);
    EXPECT_EQ(loaded.FPrefix, ForeignFileName());
    EXPECT_EQ(loaded.FPath, folder);

    SaveSettings(ini, true, false, ForeignFileName(), folder);
    EXPECT_EQ(Text(ReadBytes(ini)).compare(0, 2, "\xFF\xFE"), 0) << "no UTF-16 mark";
    EXPECT_EQ(Load(ini).FPath, folder);
  }
}

// A file the earlier program wrote on a Japanese system: code page 932 bytes.
TEST_F(SettingsEncoding, AnOldCodePage932FileReadsExactlyAsBefore) {
  if (GetACP() != 932) GTEST_SKIP() << "runs with code page 932";
  const std::string hyo = "\xE8\xA1\xA8";  // 表: its second byte in 932 is that of "\"
  MakeDirectory(dir_ / hyo);
  const std::string ini = NewIni();
  // The folder's path as the earlier program stored it: 932 bytes of this folder.
  std::string stored;
  for (char c : dir_.Path()) stored += c;  // ASCII
  WriteBytes(ini, Bytes("[Quarvelin]\r\nPrefix=\x93\xFA\x96\x7B\r\nPath=" + stored + "\x95\x5C\\\r\n"));
  CaptureSettings loaded = Load(ini);
  EXPECT_EQ(loaded.FPrefix, "\xE6\x97\xA5\xE6\x9C\xAC");  // 日本
  EXPECT_EQ(loaded.FPath, dir_ / hyo + "\\");
  // Saving what it read keeps the file in 932, byte for byte where nothing changed.
  SaveSettings(ini, false, false, loaded.FPrefix, loaded.FPath);
  const std::string bytes = Text(ReadBytes(ini));
  EXPECT_NE(bytes.find("Prefix=\x93\xFA\x96\x7B\r\n"), std::string::npos) << bytes;
  EXPECT_NE(bytes.find("\x95\x5C\\\r\n"), std::string::npos) << bytes;
}

}  // namespace
