#include "settings/settings_file.h"

#include <gtest/gtest.h>
#include <windows.h>

#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "base/errors.h"
#include "base/executable_path.h"
#include "base/path_exists.h"
#include "base/path_parts.h"
#include "base/wide_path_win32.h"
#include "tests/settings/chosen_settings.h"
#include "tests/settings/settings_bytes.h"
#include "tests/support/test_files.h"

namespace {

// Settings files in a scratch directory, apart from the executable's own, the
// fallback. Each written file gets a new name: the profile functions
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
  CaptureSettings Load(const std::string& iniFileName) const { return LoadSettings(iniFileName); }
  CaptureSettings Load() const { return Load(Ini()); }

  // The directory of the running executable, as the program falls back on.
  const std::string kFallback = ExtractFilePath(ExecutablePath());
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
      {"names in any case", "capturescreen=1\r\nSAVEBMPFORMAT=1\r\nPrEfIx=Shot\r\n", true, true, "Shot"},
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

// A folder is read whole: cut, it would name its parent or no folder at all.
TEST_F(SettingsFile, ALongFolderIsReadWhole) {
  for (size_t length : {2047, 2048, 2049, 3000}) {
    SCOPED_TRACE(length);
    const TempDir scratch;
    const std::string folder = MakeFolderOfLength(scratch.Path(), length);
    EXPECT_EQ(Load(WriteIni("Path=" + folder + "\r\n")).FPath, folder);
  }
}

// A folder written by hand with dots at its end, blanks between them, is found at
// every length. (The profile function drops blanks at the end of a value.)
TEST_F(SettingsFile, AFolderEndingInDotsIsFoundAtEveryLength) {
  for (size_t length : {100, 300}) {
    for (const std::string end : {".", "...", ". ."}) {
      SCOPED_TRACE(std::to_string(length) + " characters, ending in \"" + end + "\"");
      const TempDir scratch;
      const std::string folder = MakeFolderOfLength(scratch.Path(), length - end.size());
      const std::string written = folder.substr(0, folder.size() - 1) + end;
      EXPECT_EQ(Load(WriteIni("Path=" + written + "\r\n")).FPath, written);
    }
  }
}

TEST_F(SettingsFile, SaveWritesTheFourKeysInOrderAndLoadReadsThemBack) {
  std::string shots = dir_ / "shots\\";
  MakeDirectory(shots);
  SaveSettings(Ini(), Chosen(CaptureSource::Screen, PictureFormat::Jpeg, "Shot", shots));
  EXPECT_EQ(Text(ReadBytes(Ini())),
            "[Quarvelin]\r\nCaptureScreen=1\r\nSaveBMPFormat=0\r\nPrefix=Shot\r\nPath=" + shots + "\r\n");
  CaptureSettings settings = Load();
  EXPECT_TRUE(settings.FCaptureScreen);
  EXPECT_FALSE(settings.FSaveBMPFormat);
  EXPECT_EQ(settings.FPrefix, "Shot");
  EXPECT_EQ(settings.FPath, shots);

  SaveSettings(Ini(), Chosen(CaptureSource::Window, PictureFormat::Bmp, "", shots));
  settings = Load();
  EXPECT_FALSE(settings.FCaptureScreen);
  EXPECT_TRUE(settings.FSaveBMPFormat);
  EXPECT_EQ(settings.FPrefix, "");
}

void ExpectCannotWrite(const std::string& iniFileName) {
  try {
    SaveSettings(iniFileName, Chosen(CaptureSource::AllScreens, PictureFormat::Png, "New", "C:\\"));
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
  CaptureSettings settings = LoadSettings(ini);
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

struct FolderRemoved {
  std::string folder, file;
  ~FolderRemoved() {
    RemoveFile(file);
    RemoveDirectoryW(WidePath(folder).c_str());
  }
};

HANDLE OpenWithSharing(const std::string& path, DWORD share) {
  return CreateFileW(WidePath(path).c_str(), GENERIC_READ, share, nullptr, OPEN_EXISTING, 0, nullptr);
}

// A UTF-8 file becomes UTF-16 before a save. When that cannot be done whole,
// the file stays as it was, byte for byte, and nothing is left beside it.
TEST(SaveSettings, AConversionThatFailsKeepsTheFileAsItWas) {
  struct Case {
    const char* what;
    std::string folder;
    bool held;  // held open, without sharing its deletion, while it would be replaced
  };
  TempDir scratch;
  std::vector<Case> cases = {{"the file cannot be replaced", scratch / "held\\", true}};
  // 9 KB of UTF-8 on a 16 KiB disk: its 18 KB in UTF-16 do not fit beside it.
  if (!FullDiskDir().empty())
    cases.push_back({"the disk fills up",
                     FullDiskDir() + "settings-" + std::to_string(GetCurrentProcessId()) + "\\", false});
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string& folder = c.folder;
    MakeDirectory(folder);
    const std::string ini = folder + "Quarvelin.ini";
    const FolderRemoved removed{folder, ini};  // the tiny disk is shared with other tests
    std::string lines = "\xEF\xBB\xBF[Quarvelin]\r\nPrefix=Kept\r\n";
    while (lines.size() < 9000) lines += "; a comment\r\n";
    WriteBytes(ini, Bytes(lines));
    ASSERT_EQ(Text(ReadBytes(ini)), lines) << "the tiny disk is in use";

    HANDLE holder = c.held ? OpenWithSharing(ini, FILE_SHARE_READ) : INVALID_HANDLE_VALUE;
    ExpectCannotWrite(ini);
    if (holder != INVALID_HANDLE_VALUE) CloseHandle(holder);
    const std::string after = Text(ReadBytes(ini));
    EXPECT_TRUE(after == lines) << "now " << after.size()
                                << " bytes: " << ::testing::PrintToString(after.substr(0, 24));
    EXPECT_EQ(LoadSettings(ini).FPrefix, "Kept");
    RemoveFile(ini);
    EXPECT_TRUE(RemoveDirectoryW(WidePath(folder).c_str())) << "a file left beside it";
  }
}

// An editor or a sync tool saving the file holds it without sharing for a moment:
// the settings are read once it lets go, and the defaults only when it does not.
TEST_F(SettingsFile, AFileHeldForAMomentIsWaitedFor) {
  const struct {
    const char* what;
    int heldMs;  // -1: held until the settings have been read
    const char* prefix;
  } cases[] = {
      {"held for a moment", 150, "Kept"},
      {"held on", -1, "Screen"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string ini = WriteIni("Prefix=Kept\r\n");
    HANDLE holder = OpenWithSharing(ini, 0);
    ASSERT_NE(holder, INVALID_HANDLE_VALUE);
    std::thread release;
    if (c.heldMs >= 0)
      release = std::thread([holder, &c] {
        std::this_thread::sleep_for(std::chrono::milliseconds(c.heldMs));
        CloseHandle(holder);
      });
    const auto start = std::chrono::steady_clock::now();
    const CaptureSettings settings = Load(ini);
    const auto waited = std::chrono::steady_clock::now() - start;
    if (release.joinable())
      release.join();
    else
      CloseHandle(holder);
    EXPECT_EQ(settings.FPrefix, c.prefix);
    EXPECT_LT(waited, std::chrono::seconds(3)) << "waited without a bound";
  }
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
  CaptureSettings settings = LoadSettings(ini);
  EXPECT_FALSE(settings.FCaptureScreen);
  EXPECT_FALSE(settings.FSaveBMPFormat);
  EXPECT_EQ(settings.FPrefix, "Screen");
  std::string directory = ini.substr(0, ini.rfind('\\') + 1);
  EXPECT_EQ(settings.FPath, directory);
  EXPECT_TRUE(DirectoryExists(settings.FPath));
}

}  // namespace
