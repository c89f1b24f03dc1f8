// Settings files of every encoding a user can have, through the real profile
// functions. Runs with Wine's default code page (1252) and with 932, each with
// names from outside its code page.
#include <gtest/gtest.h>
#include <windows.h>

#include <string>
#include <vector>

#include "base/text.h"
#include "settings/settings_file.h"
#include "tests/settings/chosen_settings.h"
#include "tests/settings/settings_bytes.h"
#include "tests/support/foreign_names.h"
#include "tests/support/test_files.h"

namespace {

std::string Utf16Be(const std::string& utf8) {
  std::string bytes = Utf16(utf8);
  for (size_t at = 0; at + 1 < bytes.size(); at += 2) std::swap(bytes[at], bytes[at + 1]);
  return bytes;
}

// Points the temporary folder elsewhere while it lives.
class TemporaryFolderAt {
 public:
  explicit TemporaryFolderAt(const std::string& path) {
    for (const wchar_t* name : {L"TMP", L"TEMP"}) {
      wchar_t value[MAX_PATH + 1];
      const DWORD length = GetEnvironmentVariableW(name, value, MAX_PATH + 1);
      saved_.push_back(length && length <= MAX_PATH ? value : L"");
      SetEnvironmentVariableW(name, Utf8ToWide(path).c_str());
    }
  }
  ~TemporaryFolderAt() {
    SetEnvironmentVariableW(L"TMP", saved_[0].empty() ? nullptr : saved_[0].c_str());
    SetEnvironmentVariableW(L"TEMP", saved_[1].empty() ? nullptr : saved_[1].c_str());
  }
  TemporaryFolderAt(const TemporaryFolderAt&) = delete;
  TemporaryFolderAt& operator=(const TemporaryFolderAt&) = delete;

 private:
  std::vector<std::wstring> saved_;
};

class SettingsEncoding : public ::testing::Test {
 protected:
  // A new name for every file: the profile functions may keep a parsed copy of
  // a file whose time has not moved.
  std::string NewIni() { return dir_ / ("Quarvelin" + std::to_string(++written_) + ".ini"); }
  CaptureSettings Load(const std::string& ini) const { return LoadSettings(ini); }
  TempDir dir_;
  int written_ = 0;
};

// A file that the ANSI code page holds stays as the earlier program wrote it.
TEST_F(SettingsEncoding, AFileThatHoldsEveryValueKeepsItsCodePage) {
  const std::string ini = NewIni();
  WriteBytes(ini, Bytes("; mine\r\n[Quarvelin]\r\nPrefix=Old\r\n"));
  SaveSettings(ini, Chosen(CaptureSource::Screen, PictureFormat::Jpeg, "Shot", "C:\\shots\\"));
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
    SaveSettings(ini, Chosen(CaptureSource::Window, PictureFormat::Bmp, ForeignFileName(), folder));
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

// What a text editor saves: UTF-8 with or without its mark, UTF-16BE, UTF-16LE
// without its mark. Each reads as what it is, and saving keeps every line in a
// UTF-16LE file with its mark.
TEST_F(SettingsEncoding, AFileAnEditorSavesReadsAsWhatItIs) {
  const std::string folder = dir_ / ForeignFolderName() + "\\";
  MakeDirectory(folder);
  const struct {
    const char* what;
    std::string (*encode)(const std::string& utf8);
  } cases[] = {
      {"UTF-8 without a mark", [](const std::string& utf8) { return utf8; }},
      {"UTF-8 with its mark", [](const std::string& utf8) { return "\xEF\xBB\xBF" + utf8; }},
      {"UTF-16BE with its mark", Utf16Be},
      {"UTF-16LE without a mark", [](const std::string& utf8) { return Utf16(utf8).substr(2); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string ini = NewIni();
    WriteBytes(ini, Bytes(c.encode("; mine\r\n[Quarvelin]\r\nCaptureScreen=1\r\nPrefix=" + ForeignFileName() +
                                   "\r\nPath=" + folder + "\r\n")));
    CaptureSettings loaded = Load(ini);
    EXPECT_TRUE(loaded.FCaptureScreen);
    EXPECT_EQ(loaded.FPrefix, ForeignFileName());
    EXPECT_EQ(loaded.FPath, folder);

    SaveSettings(ini, Chosen(CaptureSource::Screen, PictureFormat::Jpeg, ForeignFileName(), folder));
    const std::string bytes = Text(ReadBytes(ini));
    EXPECT_EQ(bytes.compare(0, 2, "\xFF\xFE"), 0) << "no UTF-16LE mark";
    EXPECT_NE(bytes.find(Utf16("; mine\r\n")), std::string::npos) << "a line lost";
    loaded = Load(ini);
    EXPECT_EQ(loaded.FPrefix, ForeignFileName());
    EXPECT_EQ(loaded.FPath, folder);
  }
}

// The last region is kept in a file of every encoding, each of its lines kept:
// an ANSI file (one of code page 932 too) and one of UTF-16LE with its mark
// byte for byte apart from the new line, which replaces an older one; what an
// editor saves becomes UTF-16LE with its mark, as on saving. The prefix outside
// the code page, where the encoding holds it, reads back as it was.
TEST_F(SettingsEncoding, TheLastRegionIsKeptInAFileOfEveryEncoding) {
  const std::string foreign = ForeignFileName();
  const std::string section = "; mine\r\n[Quarvelin]\r\nCaptureScreen=1\r\nLastRegion=1,2,3,4\r\n";
  const std::string kept = "; mine\r\n[Quarvelin]\r\nCaptureScreen=1\r\nLastRegion=-1280,-8,640,1032\r\n";
  const struct {
    const char* what;
    std::string before;
    std::string after;  // empty: UTF-16LE with its mark, lines kept
    std::string prefix;
  } cases[] = {
      {"ANSI", section + "Prefix=Old\r\n", kept + "Prefix=Old\r\n", "Old"},
      {"ANSI, no region yet", "[Quarvelin]\r\nCaptureScreen=1\r\nPrefix=Old\r\n",
       "[Quarvelin]\r\nCaptureScreen=1\r\nPrefix=Old\r\nLastRegion=-1280,-8,640,1032\r\n", "Old"},
      {"code page 932", section + "Prefix=\x93\xFA\x96\x7B\r\n", kept + "Prefix=\x93\xFA\x96\x7B\r\n",
       GetACP() == 932 ? "\xE6\x97\xA5\xE6\x9C\xAC" : ""},
      {"UTF-16LE with its mark", Utf16(section + "Prefix=" + foreign + "\r\n"),
       Utf16(kept + "Prefix=" + foreign + "\r\n"), foreign},
      {"UTF-8 with its mark", "\xEF\xBB\xBF" + section + "Prefix=" + foreign + "\r\n", "", foreign},
      {"UTF-8 without a mark", section + "Prefix=" + foreign + "\r\n", "", foreign},
      {"UTF-16BE with its mark", Utf16Be(section + "Prefix=" + foreign + "\r\n"), "", foreign},
      {"UTF-16LE without a mark", Utf16(section + "Prefix=" + foreign + "\r\n").substr(2), "", foreign},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string ini = NewIni();
    WriteBytes(ini, Bytes(c.before));
    SaveLastRegion(ini, {-1280, -8, 640, 1032});
    const std::string bytes = Text(ReadBytes(ini));
    if (!c.after.empty()) {
      EXPECT_EQ(bytes, c.after);
    } else {
      EXPECT_EQ(bytes, Utf16(kept + "Prefix=" + foreign + "\r\n"));
    }
    const CaptureSettings loaded = Load(ini);
    ASSERT_TRUE(loaded.FLastRegion.has_value());
    EXPECT_EQ(loaded.FLastRegion->left, -1280);
    EXPECT_EQ(loaded.FLastRegion->top, -8);
    EXPECT_EQ(loaded.FLastRegion->right, 640);
    EXPECT_EQ(loaded.FLastRegion->bottom, 1032);
    EXPECT_TRUE(loaded.FCaptureScreen);
    if (!c.prefix.empty()) {
      EXPECT_EQ(loaded.FPrefix, c.prefix);
    }
  }
}

// Without a temporary folder there is no UTF-16LE copy to read: the file itself
// is read, as the system reads it (Wine reads UTF-8 after its mark).
TEST_F(SettingsEncoding, WithoutACopyTheFileIsReadAsTheSystemReadsIt) {
  const std::string ini = NewIni();
  WriteBytes(ini,
             Bytes("\xEF\xBB\xBF[Quarvelin]\r\nCaptureScreen=1\r\nPrefix=" + ForeignFileName() + "\r\n"));
  const std::string notAFolder = dir_ / "not a folder";
  WriteBytes(notAFolder, {});
  CaptureSettings loaded;
  {
    const TemporaryFolderAt temporary(notAFolder);
    loaded = Load(ini);
  }
  EXPECT_TRUE(loaded.FCaptureScreen);
  EXPECT_EQ(loaded.FPrefix, ForeignFileName());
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
  SaveSettings(ini, loaded);
  const std::string bytes = Text(ReadBytes(ini));
  EXPECT_NE(bytes.find("Prefix=\x93\xFA\x96\x7B\r\n"), std::string::npos) << bytes;
  EXPECT_NE(bytes.find("\x95\x5C\\\r\n"), std::string::npos) << bytes;
}

}  // namespace
