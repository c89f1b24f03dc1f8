#include "settings/settings_file.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/errors.h"
#include "base/path_exists.h"
#include "tests/support/test_files.h"

namespace {

std::vector<uint8_t> Bytes(const std::string& text) {
  return std::vector<uint8_t>(text.begin(), text.end());
}
std::string Text(const std::vector<uint8_t>& bytes) {
  return std::string(bytes.begin(), bytes.end());
}

// Settings files in a scratch directory, with a fallback directory that differs
// from every stored one. Each written file gets a new name: the profile functions
// may keep a parsed copy of a file whose modification time has not moved, and a
// rewrite within the same clock tick would not move it.
class SettingsFile : public ::testing::Test {
 protected:
  std::string Ini() const { return dir_ / "Quarvelin.ini"; }
  std::string WriteIni(const std::string& lines) {
    std::string name = dir_ / ("Quarvelin" + std::to_string(++written_) + ".ini");
    WriteBytes(name, Bytes("[Quarvelin]\r\n" + lines));
    return name;
  }
  CaptureSettings Load(const std::string& iniFileName) const { return LoadSettings(iniFileName, kFallback); }
  CaptureSettings Load() const { return Load(Ini()); }

  const std::string kFallback = "C:\\fallback\\";
  TempDir dir_;
  int written_ = 0;
};

struct LoadCase {
  const char* what;
  const char* lines;  // nullptr: no settings file at all
  bool captureScreen;
  bool saveBMPFormat;
  const char* prefix;
};

TEST_F(SettingsFile, LoadsValuesAndDefaults) {
  const LoadCase cases[] = {
      {"no file", nullptr, false, false, "Screen"},
      {"no section", "", false, false, "Screen"},
      {"both booleans set", "CaptureScreen=1\r\nSaveBMPFormat=-1\r\n", true, true, "Screen"},
      {"hexadecimal", "CaptureScreen=0x1\r\nSaveBMPFormat=$0\r\n", true, false, "Screen"},
      {"a word gives the default", "CaptureScreen=yes\r\nSaveBMPFormat=true\r\n", false, false, "Screen"},
      {"empty boolean gives the default", "CaptureScreen=\r\n", false, false, "Screen"},
      {"prefix", "Prefix=Shot\r\n", false, false, "Shot"},
      {"empty prefix is not absent", "Prefix=\r\n", false, false, ""},
      {"other section", "[Other]\r\nCaptureScreen=1\r\nPrefix=X\r\n", false, false, "Screen"},
  };
  for (const LoadCase& c : cases) {
    SCOPED_TRACE(c.what);
    CaptureSettings settings = Load(c.lines ? WriteIni(c.lines) : Ini());
    EXPECT_EQ(settings.FCaptureScreen, c.captureScreen);
    EXPECT_EQ(settings.FSaveBMPFormat, c.saveBMPFormat);
    EXPECT_EQ(settings.FPrefix, c.prefix);
    EXPECT_EQ(settings.FPath, kFallback);
  }
}

TEST_F(SettingsFile, StoredDirectoryIsUsedOnlyWhenItExists) {
  MakeDirectory(dir_ / "shots");
  WriteBytes(dir_ / "file", {});
  struct {
    const char* what;
    std::string stored;
    std::string expected;
  } cases[] = {
      {"existing, with backslash", dir_ / "shots\\", dir_ / "shots\\"},
      {"existing, without backslash", dir_ / "shots", dir_ / "shots"},
      {"missing", dir_ / "missing\\", kFallback},
      {"a file, not a directory", dir_ / "file", kFallback},
      {"empty", "", kFallback},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(Load(WriteIni("Path=" + c.stored + "\r\n")).FPath, c.expected);
  }
}

TEST_F(SettingsFile, LongValueIsCutAfter2047Characters) {
  std::string value;
  for (int i = 0; value.size() < 5000; ++i) value += static_cast<char>('a' + i % 26);
  EXPECT_EQ(Load(WriteIni("Prefix=" + value + "\r\n")).FPrefix, value.substr(0, 2047));
}

TEST_F(SettingsFile, SaveWritesTheFourKeysInOrderAndLoadReadsThemBack) {
  std::string shots = dir_ / "shots\\";
  MakeDirectory(shots);
  SaveSettings(Ini(), true, false, "Shot", shots);
  EXPECT_EQ(Text(ReadBytes(Ini())),
            "[Quarvelin]\r\nCaptureScreen=1\r\nSaveBMPFormat=0\r\nPrefix=Shot\r\nPath=" + shots + "\r\n");
  CaptureSettings settings = Load();
  EXPECT_TRUE(settings.FCaptureScreen);
  EXPECT_FALSE(settings.FSaveBMPFormat);
  EXPECT_EQ(settings.FPrefix, "Shot");
  EXPECT_EQ(settings.FPath, shots);

  SaveSettings(Ini(), false, true, "", shots);
  settings = Load();
  EXPECT_FALSE(settings.FCaptureScreen);
  EXPECT_TRUE(settings.FSaveBMPFormat);
  EXPECT_EQ(settings.FPrefix, "");
}

void ExpectCannotWrite(const std::string& iniFileName) {
  try {
    SaveSettings(iniFileName, true, true, "New", "C:\\");
    ADD_FAILURE() << "saving to " << iniFileName << " did not raise";
  } catch (const Exception& e) {
    EXPECT_EQ(e.Message(), iniFileName + " に書き込めません");
  }
}

TEST(SaveSettings, ReadOnlyFileKeepsEveryKey) {
  std::string readOnly = ReadOnlyDir();
  if (readOnly.empty()) GTEST_SKIP() << "no read-only mount";
  std::string ini = readOnly + "Quarvelin.ini";
  std::vector<uint8_t> before = ReadBytes(ini);
  ExpectCannotWrite(ini);
  EXPECT_EQ(ReadBytes(ini), before);
  CaptureSettings settings = LoadSettings(ini, "C:\\");
  EXPECT_FALSE(settings.FCaptureScreen);
  EXPECT_FALSE(settings.FSaveBMPFormat);
  EXPECT_EQ(settings.FPrefix, "Kept");
}

TEST_F(SettingsFile, FolderInPlaceOfTheFileCannotBeWrittenAndLoadsAsDefaults) {
  MakeDirectory(Ini());
  ExpectCannotWrite(Ini());
  EXPECT_TRUE(DirectoryExists(Ini()));
  CaptureSettings settings = Load();
  EXPECT_FALSE(settings.FCaptureScreen);
  EXPECT_EQ(settings.FPrefix, "Screen");
}

TEST(SettingsFileName, IsTheExecutableWithIniExtension) {
  std::string ini = SettingsFileName();
  const std::string name = "\\settings_file_tests.ini";
  ASSERT_GT(ini.size(), name.size());
  EXPECT_EQ(ini.substr(ini.size() - name.size()), name);
  EXPECT_TRUE(FileExists(ini.substr(0, ini.size() - 4) + ".exe"));
}

TEST(LoadSettings, WithoutFileGivesDefaultsAndTheExecutableDirectory) {
  std::string ini = SettingsFileName();
  ASSERT_FALSE(PathExists(ini)) << ini << " should not exist beside the test program";
  CaptureSettings settings = LoadSettings();
  EXPECT_FALSE(settings.FCaptureScreen);
  EXPECT_FALSE(settings.FSaveBMPFormat);
  EXPECT_EQ(settings.FPrefix, "Screen");
  std::string directory = ini.substr(0, ini.rfind('\\') + 1);
  EXPECT_EQ(settings.FPath, directory);
  EXPECT_TRUE(DirectoryExists(settings.FPath));
}

}  // namespace
