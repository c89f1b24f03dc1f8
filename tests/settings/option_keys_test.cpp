// The options of the configuration window in real INI files through the real
// profile functions: CopyToClipboard, CapturePointer and HotKey, each written
// only when chosen, and a file that chooses none of them never touched for them.
#include <gtest/gtest.h>
#include <windows.h>

#include <string>
#include <vector>

#include "base/errors.h"
#include "base/wide_path_win32.h"
#include "settings/settings_file.h"
#include "tests/settings/settings_bytes.h"
#include "tests/support/test_files.h"

namespace {

constexpr TShortCut kCtrlAltP = scCtrl | scAlt | 'P';

class OptionKeys : public ::testing::Test {
 protected:
  // A new file name for every file: the profile functions may keep a parsed
  // copy of a file whose time has not moved.
  std::string NewIni() { return dir_ / ("Quarvelin" + std::to_string(++written_) + ".ini"); }
  std::string WriteIni(const std::string& bytes) {
    const std::string ini = NewIni();
    WriteBytes(ini, Bytes(bytes));
    return ini;
  }
  CaptureSettings Load(const std::string& ini) const { return LoadSettings(ini, "C:\\fallback\\"); }

  TempDir dir_;
  int written_ = 0;
};

TEST_F(OptionKeys, EachKeyReads) {
  const struct {
    const char* lines;
    bool clipboard, pointer;
    TShortCut hotKey;
  } cases[] = {
      {"", false, false, kCtrlShiftF3},
      {"CopyToClipboard=1\r\n", true, false, kCtrlShiftF3},
      {"CopyToClipboard=0\r\n", false, false, kCtrlShiftF3},
      {"CopyToClipboard=0x1\r\nCapturePointer=-1\r\n", true, true, kCtrlShiftF3},
      {"CopyToClipboard=yes\r\nCapturePointer=\r\n", false, false, kCtrlShiftF3},
      {"capturepointer=1\r\n", false, true, kCtrlShiftF3},
      {"HotKey=Ctrl+Alt+P\r\n", false, false, kCtrlAltP},
      {"hotkey=alt+ctrl+p\r\n", false, false, kCtrlAltP},
      {"HotKey=Ctrl+Shift+F3\r\n", false, false, kCtrlShiftF3},
      // As if typed into the hot key control: a key alone gets Ctrl+Alt.
      {"HotKey=P\r\n", false, false, kCtrlAltP},
      {"HotKey=Shift+P\r\n", false, false, kCtrlAltP | scShift},
      {"HotKey=F5\r\n", false, false, 0x74},
      {"HotKey=Ctrl+Alt+Home\r\n", false, false, scCtrl | scAlt | 0x24},
      {"HotKey=None\r\n", false, false, 0},
      // Text that names no key is the default.
      {"HotKey=\r\n", false, false, kCtrlShiftF3},
      {"HotKey=Ctrl+Alt+Enter\r\n", false, false, kCtrlShiftF3},
      {"HotKey=Strg+Alt+P\r\n", false, false, kCtrlShiftF3},
      {"HotKey=0x6072\r\n", false, false, kCtrlShiftF3},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.lines);
    const CaptureSettings settings = Load(WriteIni("[Quarvelin]\r\nPrefix=P\r\n" + std::string(c.lines)));
    EXPECT_EQ(settings.FCopyToClipboard, c.clipboard);
    EXPECT_EQ(settings.FCapturePointer, c.pointer);
    EXPECT_EQ(settings.FHotKey, c.hotKey) << std::hex << settings.FHotKey;
    EXPECT_EQ(settings.FPrefix, "P");
  }
}

// Each choice leaves exactly its keys after the others, in the order
// CopyToClipboard, CapturePointer, HotKey, whether the file did not exist, held
// the four keys of the earlier program, the six of the later one, or all nine;
// a key not chosen, or back at its default, goes. It reads back as chosen.
TEST_F(OptionKeys, EachChoiceWritesItsKeys) {
  const std::string shots = dir_ / "shots\\";
  MakeDirectory(shots);
  const struct {
    const char* what;
    CaptureOptions options;
    const char* keys;
  } choices[] = {
      {"none", {false, false, kCtrlShiftF3}, ""},
      {"the clipboard", {true, false, kCtrlShiftF3}, "CopyToClipboard=1\r\n"},
      {"the pointer", {false, true, kCtrlShiftF3}, "CapturePointer=1\r\n"},
      {"a hot key", {false, false, kCtrlAltP}, "HotKey=Ctrl+Alt+P\r\n"},
      {"no hot key", {false, false, 0}, "HotKey=None\r\n"},
      {"a key of the extended block",
       {false, false, scExtended | scCtrl | scShift | 0x21},
       "HotKey=Ctrl+Shift+PageUp\r\n"},
      {"all three",
       {true, true, scCtrl | scShift | scAlt | 0x7B},
       "CopyToClipboard=1\r\nCapturePointer=1\r\nHotKey=Ctrl+Shift+Alt+F12\r\n"},
  };
  const std::string fourKeys =
      "[Quarvelin]\r\nCaptureScreen=0\r\nSaveBMPFormat=1\r\nPrefix=Old\r\nPath=C:\\\r\n";
  const struct {
    const char* what;
    std::string before;  // empty: no file
  } starts[] = {
      {"no file", ""},
      {"the four keys", fourKeys},
      {"the six keys", fourKeys + "CaptureAllScreens=1\r\nSavePNGFormat=1\r\n"},
      {"all nine keys",
       fourKeys + "CaptureAllScreens=1\r\nSavePNGFormat=1\r\nCopyToClipboard=1\r\nCapturePointer=1\r\n"
                  "HotKey=Ctrl+Alt+Q\r\n"},
  };
  for (const auto& start : starts) {
    for (const auto& c : choices) {
      SCOPED_TRACE(std::string(start.what) + ", then " + c.what);
      const std::string ini = start.before.empty() ? NewIni() : WriteIni(start.before);
      SaveSettings(ini, CaptureSource::Screen, PictureFormat::Jpeg, "Shot", shots, c.options);
      EXPECT_EQ(Text(ReadBytes(ini)),
                "[Quarvelin]\r\nCaptureScreen=1\r\nSaveBMPFormat=0\r\nPrefix=Shot\r\nPath=" + shots + "\r\n" +
                    c.keys);
      const CaptureSettings loaded = Load(ini);
      EXPECT_EQ(loaded.FCopyToClipboard, c.options.copyToClipboard);
      EXPECT_EQ(loaded.FCapturePointer, c.options.capturePointer);
      EXPECT_EQ(loaded.FHotKey, c.options.hotKey & ~scExtended);
      EXPECT_EQ(SourceOf(loaded), CaptureSource::Screen);
      EXPECT_EQ(FormatOf(loaded), PictureFormat::Jpeg);
    }
  }
}

// A key written by hand in another letter case, with 0 or a word, or the hot
// key written out at its default, goes when its choice is not made; the lines
// around it stay.
TEST_F(OptionKeys, AnyOptionKeyNotChosenIsRemoved) {
  const std::string ini = WriteIni(
      "; mine\r\n[Quarvelin]\r\ncopytoclipboard=0\r\nCaptureScreen=1\r\nSaveBMPFormat=1\r\nPrefix=P\r\n"
      "HOTKEY=Ctrl+Shift+F3\r\nPath=C:\\\r\nCapturePointer=no\r\n[Other]\r\nHotKey=Ctrl+Alt+P\r\n");
  SaveSettings(ini, CaptureSource::Screen, PictureFormat::Bmp, "P", "C:\\");
  EXPECT_EQ(Text(ReadBytes(ini)),
            "; mine\r\n[Quarvelin]\r\nCaptureScreen=1\r\nSaveBMPFormat=1\r\nPrefix=P\r\nPath=C:\\\r\n"
            "[Other]\r\nHotKey=Ctrl+Alt+P\r\n");
}

FILETIME LastWriteTime(const std::string& path) {
  WIN32_FILE_ATTRIBUTE_DATA data = {};
  GetFileAttributesExW(WidePath(path).c_str(), GetFileExInfoStandard, &data);
  return data.ftLastWriteTime;
}

// A file of the four-key program and one of the six-key program that choose
// none of the options load with none chosen and the default hot key, and
// saving them back leaves every byte and the file's time as they were.
TEST_F(OptionKeys, AFileThatChoosesNoneStaysAsItIs) {
  const std::string shots = dir_ / "shots\\";
  MakeDirectory(shots);
  const std::string fourKeys =
      "[Quarvelin]\r\nCaptureScreen=1\r\nSaveBMPFormat=0\r\nPrefix=Screen\r\nPath=" + shots + "\r\n";
  for (const std::string& bytes : {fourKeys, fourKeys + "CaptureAllScreens=1\r\nSavePNGFormat=1\r\n"}) {
    SCOPED_TRACE(bytes);
    const std::string ini = WriteIni(bytes);
    const HANDLE file = CreateFileW(WidePath(ini).c_str(), FILE_WRITE_ATTRIBUTES, FILE_SHARE_READ, nullptr,
                                    OPEN_EXISTING, 0, nullptr);
    ASSERT_NE(file, INVALID_HANDLE_VALUE);
    SYSTEMTIME day = {2001, 5, 2, 15, 12, 0, 0, 0};
    FILETIME old;
    SystemTimeToFileTime(&day, &old);
    SetFileTime(file, nullptr, nullptr, &old);
    CloseHandle(file);

    const CaptureSettings loaded = Load(ini);
    EXPECT_FALSE(loaded.FCopyToClipboard);
    EXPECT_FALSE(loaded.FCapturePointer);
    EXPECT_EQ(loaded.FHotKey, kCtrlShiftF3);
    SaveSettings(ini, SourceOf(loaded), FormatOf(loaded), loaded.FPrefix, loaded.FPath, OptionsOf(loaded));
    EXPECT_EQ(Text(ReadBytes(ini)), bytes);
    const FILETIME after = LastWriteTime(ini);
    EXPECT_EQ(CompareFileTime(&old, &after), 0) << "the file was written again";
  }
}

// The option keys come after the others: a file that cannot be written keeps
// every key, whatever is chosen.
TEST(OptionKeysWriteFailure, AReadOnlyFileKeepsEveryKey) {
  const std::string readOnly = ReadOnlyDir();
  if (readOnly.empty()) GTEST_SKIP() << "no read-only mount";
  const std::string ini = readOnly + "Quarvelin.ini";
  const std::vector<uint8_t> before = ReadBytes(ini);
  try {
    SaveSettings(ini, CaptureSource::Window, PictureFormat::Jpeg, "Kept", "C:\\", {true, true, kCtrlAltP});
    ADD_FAILURE() << "saving did not raise";
  } catch (const Exception& e) {
    EXPECT_EQ(e.Message(), ini + " に書き込めません");
  }
  EXPECT_EQ(ReadBytes(ini), before);
}

}  // namespace
