// The later choices, all screens and PNG, then the options (the clipboard, the
// pointer and the hot key), in real INI files through the real profile
// functions: how each combination of keys reads, what each choice writes, and
// that a file of the four-key program reads and saves as before.
#include <gtest/gtest.h>
#include <windows.h>

#include <string>
#include <vector>

#include "base/errors.h"
#include "base/text.h"
#include "base/wide_path_win32.h"
#include "settings/settings_file.h"
#include "tests/settings/settings_bytes.h"
#include "tests/support/test_files.h"

namespace {

const char* Name(CaptureSource source) {
  switch (source) {
    case CaptureSource::Window:
      return "window";
    case CaptureSource::Screen:
      return "screen";
    case CaptureSource::AllScreens:
      return "all screens";
  }
  return "?";
}
const char* Name(PictureFormat format) {
  switch (format) {
    case PictureFormat::Jpeg:
      return "JPEG";
    case PictureFormat::Bmp:
      return "BMP";
    case PictureFormat::Png:
      return "PNG";
  }
  return "?";
}

// A new file name for every file written: the profile functions may keep a
// parsed copy of a file whose modification time has not moved.
class LaterChoices : public ::testing::Test {
 protected:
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

// Each boolean is read as stored, with the parsing and default of the others;
// SourceOf and FormatOf let a later key win only beside the old key this
// program writes with it (CaptureScreen=1, SaveBMPFormat=0): elsewhere the old
// key holds an older copy's later choice.
TEST_F(LaterChoices, EveryCombinationOfKeysReads) {
  const struct {
    const char* lines;
    bool captureScreen, allScreens;
    CaptureSource source;
  } captures[] = {
      {"", false, false, CaptureSource::Window},
      {"CaptureScreen=0\r\n", false, false, CaptureSource::Window},
      {"CaptureScreen=1\r\n", true, false, CaptureSource::Screen},
      {"CaptureAllScreens=0\r\n", false, false, CaptureSource::Window},
      {"CaptureAllScreens=1\r\n", false, true, CaptureSource::Window},
      {"CaptureScreen=0\r\nCaptureAllScreens=0\r\n", false, false, CaptureSource::Window},
      {"CaptureScreen=1\r\nCaptureAllScreens=0\r\n", true, false, CaptureSource::Screen},
      {"CaptureScreen=0\r\nCaptureAllScreens=1\r\n", false, true, CaptureSource::Window},
      {"CaptureScreen=1\r\nCaptureAllScreens=1\r\n", true, true, CaptureSource::AllScreens},
      // Read like CaptureScreen: hexadecimal, a sign, a word or nothing.
      {"CaptureAllScreens=0x1\r\nCaptureScreen=1\r\n", true, true, CaptureSource::AllScreens},
      {"CaptureAllScreens=-1\r\nCaptureScreen=$1\r\n", true, true, CaptureSource::AllScreens},
      {"CaptureAllScreens=$0\r\nCaptureScreen=1\r\n", true, false, CaptureSource::Screen},
      {"CaptureAllScreens=yes\r\nCaptureScreen=1\r\n", true, false, CaptureSource::Screen},
      {"CaptureAllScreens=\r\nCaptureScreen=1\r\n", true, false, CaptureSource::Screen},
      {"CaptureAllScreens=1\r\nCaptureScreen=yes\r\n", false, true, CaptureSource::Window},
  };
  for (const auto& c : captures) {
    SCOPED_TRACE(c.lines);
    const CaptureSettings settings = Load(WriteIni("[Quarvelin]\r\n" + std::string(c.lines)));
    EXPECT_EQ(settings.FCaptureScreen, c.captureScreen);
    EXPECT_EQ(settings.FCaptureAllScreens, c.allScreens);
    EXPECT_EQ(SourceOf(settings), c.source) << Name(SourceOf(settings));
    EXPECT_EQ(FormatOf(settings), PictureFormat::Jpeg);
  }
  const struct {
    const char* lines;
    bool bmp, png;
    PictureFormat format;
  } formats[] = {
      {"", false, false, PictureFormat::Jpeg},
      {"SaveBMPFormat=0\r\n", false, false, PictureFormat::Jpeg},
      {"SaveBMPFormat=1\r\n", true, false, PictureFormat::Bmp},
      {"SavePNGFormat=0\r\n", false, false, PictureFormat::Jpeg},
      {"SavePNGFormat=1\r\n", false, true, PictureFormat::Png},
      {"SaveBMPFormat=0\r\nSavePNGFormat=0\r\n", false, false, PictureFormat::Jpeg},
      {"SaveBMPFormat=1\r\nSavePNGFormat=0\r\n", true, false, PictureFormat::Bmp},
      {"SaveBMPFormat=0\r\nSavePNGFormat=1\r\n", false, true, PictureFormat::Png},
      {"SaveBMPFormat=1\r\nSavePNGFormat=1\r\n", true, true, PictureFormat::Bmp},
      {"SavePNGFormat=0X10\r\n", false, true, PictureFormat::Png},
      {"SavePNGFormat=$A\r\nSaveBMPFormat=0\r\n", false, true, PictureFormat::Png},
      {"SavePNGFormat=true\r\nSaveBMPFormat=1\r\n", true, false, PictureFormat::Bmp},
      {"SavePNGFormat=\r\n", false, false, PictureFormat::Jpeg},
      {"SavePNGFormat=1\r\nSaveBMPFormat=-1\r\n", true, true, PictureFormat::Bmp},
  };
  for (const auto& c : formats) {
    SCOPED_TRACE(c.lines);
    const CaptureSettings settings = Load(WriteIni("[Quarvelin]\r\n" + std::string(c.lines)));
    EXPECT_EQ(settings.FSaveBMPFormat, c.bmp);
    EXPECT_EQ(settings.FSavePNGFormat, c.png);
    EXPECT_EQ(FormatOf(settings), c.format) << Name(FormatOf(settings));
    EXPECT_EQ(SourceOf(settings), CaptureSource::Window);
  }
  // The keys of another section are not these.
  const CaptureSettings other =
      Load(WriteIni("[Other]\r\nCaptureAllScreens=1\r\nSavePNGFormat=1\r\n[Quarvelin]\r\nPrefix=X\r\n"));
  EXPECT_EQ(SourceOf(other), CaptureSource::Window);
  EXPECT_EQ(FormatOf(other), PictureFormat::Jpeg);
}

// Each of the 3 x 3 choices leaves exactly these keys, whether the file did not
// exist, held the four keys of the earlier program or held both later keys: an
// earlier copy reading it takes the primary screen for all screens and JPEG for
// PNG. A later key not chosen goes.
TEST_F(LaterChoices, EachChoiceWritesItsKeys) {
  const std::string shots = dir_ / "shots\\";
  MakeDirectory(shots);
  const struct {
    CaptureSource source;
    PictureFormat format;
    const char* booleans;  // the first two keys
    const char* later;     // after Path
  } cases[] = {
      {CaptureSource::Window, PictureFormat::Jpeg, "CaptureScreen=0\r\nSaveBMPFormat=0\r\n", ""},
      {CaptureSource::Window, PictureFormat::Bmp, "CaptureScreen=0\r\nSaveBMPFormat=1\r\n", ""},
      {CaptureSource::Window, PictureFormat::Png, "CaptureScreen=0\r\nSaveBMPFormat=0\r\n",
       "SavePNGFormat=1\r\n"},
      {CaptureSource::Screen, PictureFormat::Jpeg, "CaptureScreen=1\r\nSaveBMPFormat=0\r\n", ""},
      {CaptureSource::Screen, PictureFormat::Bmp, "CaptureScreen=1\r\nSaveBMPFormat=1\r\n", ""},
      {CaptureSource::Screen, PictureFormat::Png, "CaptureScreen=1\r\nSaveBMPFormat=0\r\n",
       "SavePNGFormat=1\r\n"},
      {CaptureSource::AllScreens, PictureFormat::Jpeg, "CaptureScreen=1\r\nSaveBMPFormat=0\r\n",
       "CaptureAllScreens=1\r\n"},
      {CaptureSource::AllScreens, PictureFormat::Bmp, "CaptureScreen=1\r\nSaveBMPFormat=1\r\n",
       "CaptureAllScreens=1\r\n"},
      {CaptureSource::AllScreens, PictureFormat::Png, "CaptureScreen=1\r\nSaveBMPFormat=0\r\n",
       "CaptureAllScreens=1\r\nSavePNGFormat=1\r\n"},
  };
  const std::string fourKeys =
      "[Quarvelin]\r\nCaptureScreen=0\r\nSaveBMPFormat=1\r\nPrefix=Old\r\nPath=C:\\\r\n";
  const struct {
    const char* what;
    const char* before;  // nullptr: no file
  } starts[] = {
      {"no file", nullptr},
      {"the four keys", fourKeys.c_str()},
      {"both later keys",
       "[Quarvelin]\r\nCaptureScreen=1\r\nSaveBMPFormat=0\r\nPrefix=Old\r\nPath=C:\\\r\nCaptureAllScreens="
       "1\r\n"
       "SavePNGFormat=1\r\n"},
  };
  for (const auto& start : starts) {
    for (const auto& c : cases) {
      SCOPED_TRACE(std::string(start.what) + ", then " + Name(c.source) + " as " + Name(c.format));
      const std::string ini = start.before ? WriteIni(start.before) : NewIni();
      SaveSettings(ini, c.source, c.format, "Shot", shots);
      EXPECT_EQ(Text(ReadBytes(ini)), "[Quarvelin]\r\n" + std::string(c.booleans) +
                                          "Prefix=Shot\r\nPath=" + shots + "\r\n" + c.later);
      const CaptureSettings loaded = Load(ini);
      EXPECT_EQ(SourceOf(loaded), c.source) << Name(SourceOf(loaded));
      EXPECT_EQ(FormatOf(loaded), c.format) << Name(FormatOf(loaded));
      EXPECT_EQ(loaded.FPrefix, "Shot");
      EXPECT_EQ(loaded.FPath, shots);
    }
  }
}

// An older copy of the program, which knows only the four keys, saves the
// window or BMP over a file that holds the later choices: it rewrites the four
// keys and leaves the later ones. The user's latest choice is the older copy's:
// it is what loads (and what the configuration window shows), and the next save
// of it removes the stale key. Saving the screen or JPEG, the nearest choices an
// older copy has, keeps the later choices.
TEST_F(LaterChoices, AnOlderCopysLaterChoiceIsHonoured) {
  const std::string shots = dir_ / "shots\\";
  MakeDirectory(shots);
  const struct {
    bool captureScreen, bmp;  // what the older copy saved
    CaptureSource source;
    PictureFormat format;
    const char* later;  // left after this program saves what it loaded
  } cases[] = {
      {false, true, CaptureSource::Window, PictureFormat::Bmp, ""},
      {false, false, CaptureSource::Window, PictureFormat::Png, "SavePNGFormat=1\r\n"},
      {true, true, CaptureSource::AllScreens, PictureFormat::Bmp, "CaptureAllScreens=1\r\n"},
      {true, false, CaptureSource::AllScreens, PictureFormat::Png,
       "CaptureAllScreens=1\r\nSavePNGFormat=1\r\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string("the older copy saved CaptureScreen=") + (c.captureScreen ? "1" : "0") +
                 " SaveBMPFormat=" + (c.bmp ? "1" : "0"));
    const std::string ini = NewIni();
    SaveSettings(ini, CaptureSource::AllScreens, PictureFormat::Png, "Shot", shots);
    // The older copy's save: its four keys, one call each, as it always wrote them.
    const std::wstring path = Utf8ToWide(shots);
    for (const auto& key : {std::make_pair(L"CaptureScreen", c.captureScreen ? L"1" : L"0"),
                            std::make_pair(L"SaveBMPFormat", c.bmp ? L"1" : L"0"),
                            std::make_pair(L"Prefix", L"Old"), std::make_pair(L"Path", path.c_str())})
      ASSERT_TRUE(WritePrivateProfileStringW(L"Quarvelin", key.first, key.second, WidePath(ini).c_str()));
    const std::string booleans = std::string("CaptureScreen=") + (c.captureScreen ? "1" : "0") +
                                 "\r\nSaveBMPFormat=" + (c.bmp ? "1" : "0") + "\r\n";
    ASSERT_EQ(Text(ReadBytes(ini)), "[Quarvelin]\r\n" + booleans + "Prefix=Old\r\nPath=" + shots +
                                        "\r\nCaptureAllScreens=1\r\nSavePNGFormat=1\r\n");

    const CaptureSettings loaded = Load(ini);
    EXPECT_EQ(SourceOf(loaded), c.source) << Name(SourceOf(loaded));
    EXPECT_EQ(FormatOf(loaded), c.format) << Name(FormatOf(loaded));
    SaveSettings(ini, SourceOf(loaded), FormatOf(loaded), loaded.FPrefix, loaded.FPath);
    EXPECT_EQ(Text(ReadBytes(ini)),
              "[Quarvelin]\r\n" + booleans + "Prefix=Old\r\nPath=" + shots + "\r\n" + c.later);
  }
}

// A later key the user wrote by hand, with 0, a word or its name in other case,
// goes as well when its choice is not made; the lines around it stay.
TEST_F(LaterChoices, AnyLaterKeyNotChosenIsRemoved) {
  const std::string ini = WriteIni(
      "; mine\r\n[Quarvelin]\r\ncaptureallscreens=0\r\nCaptureScreen=1\r\nSaveBMPFormat=1\r\nPrefix=P\r\n"
      "Path=C:\\\r\nSAVEPNGFORMAT=yes\r\n[Other]\r\nSavePNGFormat=1\r\n");
  SaveSettings(ini, CaptureSource::Screen, PictureFormat::Bmp, "P", "C:\\");
  EXPECT_EQ(Text(ReadBytes(ini)),
            "; mine\r\n[Quarvelin]\r\nCaptureScreen=1\r\nSaveBMPFormat=1\r\nPrefix=P\r\nPath=C:\\\r\n"
            "[Other]\r\nSavePNGFormat=1\r\n");
}

FILETIME LastWriteTime(const std::string& path) {
  WIN32_FILE_ATTRIBUTE_DATA data = {};
  GetFileAttributesExW(WidePath(path).c_str(), GetFileExInfoStandard, &data);
  return data.ftLastWriteTime;
}

// A day in 2001: a file that is written again gets a time of today.
void SetOldWriteTime(const std::string& path) {
  const HANDLE file = CreateFileW(WidePath(path).c_str(), FILE_WRITE_ATTRIBUTES, FILE_SHARE_READ, nullptr,
                                  OPEN_EXISTING, 0, nullptr);
  ASSERT_NE(file, INVALID_HANDLE_VALUE);
  SYSTEMTIME day = {2001, 5, 2, 15, 12, 0, 0, 0};
  FILETIME time;
  SystemTimeToFileTime(&day, &time);
  EXPECT_TRUE(SetFileTime(file, nullptr, nullptr, &time));
  CloseHandle(file);
}

// The four-key program's files, in ANSI as it wrote them and in UTF-16LE with
// its mark as a prefix outside the code page made them: they read as they did,
// and saving the same choices back leaves every byte and the file's time alone.
TEST_F(LaterChoices, AFileOfTheFourKeyProgramReadsAndSavesAsBefore) {
  const std::string shots = dir_ / "shots\\";
  MakeDirectory(shots);
  const struct {
    const char* booleans;
    CaptureSource source;
    PictureFormat format;
  } choices[] = {
      {"CaptureScreen=0\r\nSaveBMPFormat=0\r\n", CaptureSource::Window, PictureFormat::Jpeg},
      {"CaptureScreen=0\r\nSaveBMPFormat=1\r\n", CaptureSource::Window, PictureFormat::Bmp},
      {"CaptureScreen=1\r\nSaveBMPFormat=0\r\n", CaptureSource::Screen, PictureFormat::Jpeg},
      {"CaptureScreen=1\r\nSaveBMPFormat=1\r\n", CaptureSource::Screen, PictureFormat::Bmp},
  };
  const struct {
    const char* what;
    std::string (*encode)(const std::string& text);
  } encodings[] = {
      {"ANSI", [](const std::string& text) { return text; }},
      {"UTF-16LE", Utf16},
  };
  for (const auto& encoding : encodings) {
    for (const auto& c : choices) {
      SCOPED_TRACE(std::string(encoding.what) + ": " + c.booleans);
      const std::string bytes = encoding.encode("[Quarvelin]\r\n" + std::string(c.booleans) +
                                                "Prefix=Screen\r\nPath=" + shots + "\r\n");
      const std::string ini = WriteIni(bytes);
      SetOldWriteTime(ini);
      const FILETIME before = LastWriteTime(ini);

      const CaptureSettings loaded = Load(ini);
      EXPECT_EQ(SourceOf(loaded), c.source) << Name(SourceOf(loaded));
      EXPECT_EQ(FormatOf(loaded), c.format) << Name(FormatOf(loaded));
      EXPECT_FALSE(loaded.FCaptureAllScreens);
      EXPECT_FALSE(loaded.FSavePNGFormat);
      EXPECT_EQ(loaded.FPrefix, "Screen");
      EXPECT_EQ(loaded.FPath, shots);

      SaveSettings(ini, SourceOf(loaded), FormatOf(loaded), loaded.FPrefix, loaded.FPath);
      EXPECT_EQ(Text(ReadBytes(ini)), bytes);
      const FILETIME after = LastWriteTime(ini);
      EXPECT_EQ(CompareFileTime(&before, &after), 0) << "the file was written again";
    }
  }
}

// The later keys are written after the four: when the file cannot be written,
// not even the first key is, whichever the choice.
TEST(LaterChoicesWriteFailure, AReadOnlyFileKeepsEveryKeyForEveryChoice) {
  const std::string readOnly = ReadOnlyDir();
  if (readOnly.empty()) GTEST_SKIP() << "no read-only mount";
  const std::string ini = readOnly + "Quarvelin.ini";
  const std::vector<uint8_t> before = ReadBytes(ini);
  for (CaptureSource source : {CaptureSource::Window, CaptureSource::Screen, CaptureSource::AllScreens}) {
    for (PictureFormat format : {PictureFormat::Jpeg, PictureFormat::Bmp, PictureFormat::Png}) {
      SCOPED_TRACE(std::string(Name(source)) + " as " + Name(format));
      try {
        SaveSettings(ini, source, format, "New", "C:\\");
        ADD_FAILURE() << "saving did not raise";
      } catch (const Exception& e) {
        EXPECT_EQ(e.Message(), ini + " に書き込めません");
      }
      EXPECT_EQ(ReadBytes(ini), before);
    }
  }
}

// --- The options of the configuration window, after the later choices:
// CopyToClipboard, CapturePointer and HotKey, each written only when chosen, and
// a file that chooses none of them never touched for them.

constexpr TShortCut kCtrlAltP = scCtrl | scAlt | 'P';

TEST_F(LaterChoices, EachOptionKeyReads) {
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
TEST_F(LaterChoices, EachOptionWritesItsKeys) {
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
TEST_F(LaterChoices, AnyOptionKeyNotChosenIsRemoved) {
  const std::string ini = WriteIni(
      "; mine\r\n[Quarvelin]\r\ncopytoclipboard=0\r\nCaptureScreen=1\r\nSaveBMPFormat=1\r\nPrefix=P\r\n"
      "HOTKEY=Ctrl+Shift+F3\r\nPath=C:\\\r\nCapturePointer=no\r\n[Other]\r\nHotKey=Ctrl+Alt+P\r\n");
  SaveSettings(ini, CaptureSource::Screen, PictureFormat::Bmp, "P", "C:\\");
  EXPECT_EQ(Text(ReadBytes(ini)),
            "; mine\r\n[Quarvelin]\r\nCaptureScreen=1\r\nSaveBMPFormat=1\r\nPrefix=P\r\nPath=C:\\\r\n"
            "[Other]\r\nHotKey=Ctrl+Alt+P\r\n");
}

// A file of the four-key program and one of the six-key program that choose
// none of the options load with none chosen and the default hot key, and
// saving them back leaves every byte and the file's time as they were.
TEST_F(LaterChoices, AFileThatChoosesNoOptionStaysAsItIs) {
  const std::string shots = dir_ / "shots\\";
  MakeDirectory(shots);
  const std::string fourKeys =
      "[Quarvelin]\r\nCaptureScreen=1\r\nSaveBMPFormat=0\r\nPrefix=Screen\r\nPath=" + shots + "\r\n";
  for (const std::string& bytes : {fourKeys, fourKeys + "CaptureAllScreens=1\r\nSavePNGFormat=1\r\n"}) {
    SCOPED_TRACE(bytes);
    const std::string ini = WriteIni(bytes);
    SetOldWriteTime(ini);
    const FILETIME old = LastWriteTime(ini);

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
TEST(LaterChoicesWriteFailure, AReadOnlyFileKeepsEveryKeyWithTheOptions) {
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
