// The later choices, all screens, the screen under the pointer, PNG and WebP, then the
// options (the clipboard, the pointer, the hot key, names by date and time, the
// delay and the beep), in real INI files through the real profile functions: how
// each combination of keys reads, what each choice writes, and that a file of the
// four-key program reads and saves as before.
#include <gtest/gtest.h>
#include <windows.h>

#include <algorithm>
#include <string>
#include <vector>

#include "base/errors.h"
#include "base/text.h"
#include "base/wide_path_win32.h"
#include "settings/profile_values.h"
#include "settings/settings_file.h"
#include "settings/settings_write_error.h"
#include "tests/settings/chosen_settings.h"
#include "tests/settings/settings_bytes.h"
#include "tests/support/test_files.h"

namespace {

const char* Name(CaptureSource source) {
  static const char* const names[] = {"window", "screen",     "all screens", "screen under pointer",
                                      "region", "last region"};
  return names[static_cast<int>(source)];
}
const char* Name(PictureFormat format) {
  static const char* const names[] = {"JPEG", "BMP", "PNG", "WebP"};
  return names[static_cast<int>(format)];
}

// What the booleans and the delay of a file read as, whole: the keys that are
// on, in the order they are written, a delay and a beep off as they are written,
// then what is captured in which format.
std::string Read(const CaptureSettings& settings) {
  const std::pair<const char*, bool> keys[] = {
      {"CaptureScreen", settings.FCaptureScreen},
      {"CaptureAllScreens", settings.FCaptureAllScreens},
      {"CaptureScreenUnderPointer", settings.FCaptureScreenUnderPointer},
      {"CaptureRegion", settings.FCaptureRegion},
      {"SaveBMPFormat", settings.FSaveBMPFormat},
      {"SavePNGFormat", settings.FSavePNGFormat},
      {"CopyToClipboard", settings.FCopyToClipboard},
      {"CapturePointer", settings.FCapturePointer},
      {"NameByDateTime", settings.FNameByDateTime},
      {"CopyPath", settings.FCopyPath},
      {"SaveWebPFormat", settings.FSaveWebPFormat},
  };
  std::string on;
  for (const auto& [key, value] : keys)
    if (value) on += (on.empty() ? "" : " ") + std::string(key);
  if (settings.FDelaySeconds != 0)
    on += (on.empty() ? "" : " ") + std::string("DelaySeconds=") + std::to_string(settings.FDelaySeconds);
  if (!settings.FBeep) on += (on.empty() ? "" : " ") + std::string("Beep=0");
  if (settings.FLastRegion)
    on += (on.empty() ? "" : " ") + std::string("LastRegion=") + RectToProfileText(*settings.FLastRegion);
  const std::string captured = std::string(Name(SourceOf(settings))) + " as " + Name(FormatOf(settings));
  return on.empty() ? captured : on + ": " + captured;
}

constexpr TShortCut kCtrlAltP = scCtrl | scAlt | 'P';

void NoOtherChoice(CaptureSettings&) {}

// Every choice beside the source, the format and the path's copy away from its default.
void ManyChoices(CaptureSettings& s) {
  s.FCopyToClipboard = true;
  s.FCapturePointer = true;
  s.FHotKey = kCtrlAltP;
  s.FNameByDateTime = true;
  s.FDelaySeconds = 12;
  s.FBeep = false;
}

std::string Unchanged(const std::string& text) {
  return text;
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
  CaptureSettings Load(const std::string& ini) const { return LoadSettings(ini); }
  // A folder that exists, for Path= to keep.
  std::string Shots() {
    const std::string shots = dir_ / "shots\\";
    if (!PathExists(shots)) MakeDirectory(shots);
    return shots;
  }

  TempDir dir_;
  int written_ = 0;
};

// Each key is read as stored, with the parsing and default of the others, and
// no key reads into another's choice. SourceOf and FormatOf let a later key win
// only beside the old key this program writes with it (CaptureScreen=1,
// SaveBMPFormat=0): elsewhere the old key holds an older copy's later choice.
// The hot key reads as if typed into the hot key control.
TEST_F(LaterChoices, EachKeyReads) {
  const struct {
    const char* lines;
    const char* read;
    TShortCut hotKey;
  } cases[] = {
      {"", "window as JPEG", kCtrlShiftF3},
      // All screens beside the screen.
      {"CaptureScreen=0\r\n", "window as JPEG", kCtrlShiftF3},
      {"CaptureScreen=1\r\n", "CaptureScreen: screen as JPEG", kCtrlShiftF3},
      {"CaptureAllScreens=0\r\n", "window as JPEG", kCtrlShiftF3},
      {"CaptureAllScreens=1\r\n", "CaptureAllScreens: window as JPEG", kCtrlShiftF3},
      {"CaptureScreen=0\r\nCaptureAllScreens=0\r\n", "window as JPEG", kCtrlShiftF3},
      {"CaptureScreen=1\r\nCaptureAllScreens=0\r\n", "CaptureScreen: screen as JPEG", kCtrlShiftF3},
      {"CaptureScreen=0\r\nCaptureAllScreens=1\r\n", "CaptureAllScreens: window as JPEG", kCtrlShiftF3},
      {"CaptureScreen=1\r\nCaptureAllScreens=1\r\n", "CaptureScreen CaptureAllScreens: all screens as JPEG",
       kCtrlShiftF3},
      // Read like CaptureScreen: hexadecimal, a sign, a word or nothing.
      {"CaptureAllScreens=0x1\r\nCaptureScreen=1\r\n", "CaptureScreen CaptureAllScreens: all screens as JPEG",
       kCtrlShiftF3},
      {"CaptureAllScreens=-1\r\nCaptureScreen=$1\r\n", "CaptureScreen CaptureAllScreens: all screens as JPEG",
       kCtrlShiftF3},
      {"CaptureAllScreens=$0\r\nCaptureScreen=1\r\n", "CaptureScreen: screen as JPEG", kCtrlShiftF3},
      {"CaptureAllScreens=yes\r\nCaptureScreen=1\r\n", "CaptureScreen: screen as JPEG", kCtrlShiftF3},
      {"CaptureAllScreens=\r\nCaptureScreen=1\r\n", "CaptureScreen: screen as JPEG", kCtrlShiftF3},
      {"CaptureAllScreens=1\r\nCaptureScreen=yes\r\n", "CaptureAllScreens: window as JPEG", kCtrlShiftF3},
      // PNG beside BMP.
      {"SaveBMPFormat=0\r\n", "window as JPEG", kCtrlShiftF3},
      {"SaveBMPFormat=1\r\n", "SaveBMPFormat: window as BMP", kCtrlShiftF3},
      {"SavePNGFormat=0\r\n", "window as JPEG", kCtrlShiftF3},
      {"SavePNGFormat=1\r\n", "SavePNGFormat: window as PNG", kCtrlShiftF3},
      {"SaveBMPFormat=0\r\nSavePNGFormat=0\r\n", "window as JPEG", kCtrlShiftF3},
      {"SaveBMPFormat=1\r\nSavePNGFormat=0\r\n", "SaveBMPFormat: window as BMP", kCtrlShiftF3},
      {"SaveBMPFormat=0\r\nSavePNGFormat=1\r\n", "SavePNGFormat: window as PNG", kCtrlShiftF3},
      {"SaveBMPFormat=1\r\nSavePNGFormat=1\r\n", "SaveBMPFormat SavePNGFormat: window as BMP", kCtrlShiftF3},
      {"SavePNGFormat=0X10\r\n", "SavePNGFormat: window as PNG", kCtrlShiftF3},
      {"SavePNGFormat=$A\r\nSaveBMPFormat=0\r\n", "SavePNGFormat: window as PNG", kCtrlShiftF3},
      {"SavePNGFormat=true\r\nSaveBMPFormat=1\r\n", "SaveBMPFormat: window as BMP", kCtrlShiftF3},
      {"SavePNGFormat=\r\n", "window as JPEG", kCtrlShiftF3},
      {"SavePNGFormat=1\r\nSaveBMPFormat=-1\r\n", "SaveBMPFormat SavePNGFormat: window as BMP", kCtrlShiftF3},
      // WebP beside PNG beside BMP: without PNG's key a copy that knows PNG and
      // not WebP has saved JPEG since.
      {"SaveWebPFormat=1\r\n", "SaveWebPFormat: window as JPEG", kCtrlShiftF3},
      {"SavePNGFormat=1\r\nSaveWebPFormat=1\r\n", "SavePNGFormat SaveWebPFormat: window as WebP",
       kCtrlShiftF3},
      {"SaveBMPFormat=0\r\nSavePNGFormat=1\r\nSaveWebPFormat=1\r\n",
       "SavePNGFormat SaveWebPFormat: window as WebP", kCtrlShiftF3},
      {"SaveBMPFormat=1\r\nSavePNGFormat=1\r\nSaveWebPFormat=1\r\n",
       "SaveBMPFormat SavePNGFormat SaveWebPFormat: window as BMP", kCtrlShiftF3},
      {"SaveBMPFormat=0\r\nSavePNGFormat=0\r\nSaveWebPFormat=1\r\n", "SaveWebPFormat: window as JPEG",
       kCtrlShiftF3},
      {"SavePNGFormat=1\r\nSaveWebPFormat=0\r\n", "SavePNGFormat: window as PNG", kCtrlShiftF3},
      {"SavePNGFormat=1\r\nSaveWebPFormat=yes\r\n", "SavePNGFormat: window as PNG", kCtrlShiftF3},
      {"savewebpformat=0x1\r\nSavePNGFormat=$1\r\n", "SavePNGFormat SaveWebPFormat: window as WebP",
       kCtrlShiftF3},
      // The options.
      {"CopyToClipboard=1\r\n", "CopyToClipboard: window as JPEG", kCtrlShiftF3},
      {"CopyToClipboard=0\r\n", "window as JPEG", kCtrlShiftF3},
      {"CopyToClipboard=0x1\r\nCapturePointer=-1\r\n", "CopyToClipboard CapturePointer: window as JPEG",
       kCtrlShiftF3},
      {"CopyToClipboard=yes\r\nCapturePointer=\r\n", "window as JPEG", kCtrlShiftF3},
      {"capturepointer=1\r\n", "CapturePointer: window as JPEG", kCtrlShiftF3},
      {"CopyPath=1\r\n", "CopyPath: window as JPEG", kCtrlShiftF3},
      {"copypath=0x1\r\nCopyToClipboard=1\r\n", "CopyToClipboard CopyPath: window as JPEG", kCtrlShiftF3},
      {"CopyPath=0\r\n", "window as JPEG", kCtrlShiftF3},
      {"CopyPath=yes\r\n", "window as JPEG", kCtrlShiftF3},
      {"HotKey=Ctrl+Alt+P\r\n", "window as JPEG", kCtrlAltP},
      {"hotkey=alt+ctrl+p\r\n", "window as JPEG", kCtrlAltP},
      {"HotKey=Ctrl+Shift+F3\r\n", "window as JPEG", kCtrlShiftF3},
      // As if typed into the hot key control: a key alone gets Ctrl+Alt.
      {"HotKey=P\r\n", "window as JPEG", kCtrlAltP},
      {"HotKey=Shift+P\r\n", "window as JPEG", kCtrlAltP | scShift},
      {"HotKey=F5\r\n", "window as JPEG", 0x74},
      {"HotKey=Ctrl+Alt+Home\r\n", "window as JPEG", scCtrl | scAlt | 0x24},
      {"HotKey=None\r\n", "window as JPEG", 0},
      // Text that names no key is the default.
      {"HotKey=\r\n", "window as JPEG", kCtrlShiftF3},
      {"HotKey=Ctrl+Alt+Enter\r\n", "window as JPEG", kCtrlShiftF3},
      {"HotKey=Strg+Alt+P\r\n", "window as JPEG", kCtrlShiftF3},
      {"HotKey=0x6072\r\n", "window as JPEG", kCtrlShiftF3},
      // The screen under the pointer beside the screen; all screens win over it.
      {"CaptureScreenUnderPointer=1\r\n", "CaptureScreenUnderPointer: window as JPEG", kCtrlShiftF3},
      {"CaptureScreen=1\r\nCaptureScreenUnderPointer=1\r\n",
       "CaptureScreen CaptureScreenUnderPointer: screen under pointer as JPEG", kCtrlShiftF3},
      {"CaptureScreen=1\r\nCaptureScreenUnderPointer=0\r\n", "CaptureScreen: screen as JPEG", kCtrlShiftF3},
      {"CaptureScreen=0\r\nCaptureScreenUnderPointer=1\r\n", "CaptureScreenUnderPointer: window as JPEG",
       kCtrlShiftF3},
      {"CaptureScreenUnderPointer=1\r\nCaptureScreen=1\r\nCaptureAllScreens=1\r\n",
       "CaptureScreen CaptureAllScreens CaptureScreenUnderPointer: all screens as JPEG", kCtrlShiftF3},
      {"capturescreenunderpointer=0x1\r\nCaptureScreen=-1\r\nSavePNGFormat=1\r\n",
       "CaptureScreen CaptureScreenUnderPointer SavePNGFormat: screen under pointer as PNG", kCtrlShiftF3},
      {"CaptureScreenUnderPointer=yes\r\nCaptureScreen=1\r\n", "CaptureScreen: screen as JPEG", kCtrlShiftF3},
      {"CaptureScreenUnderPointer=\r\nCaptureScreen=1\r\n", "CaptureScreen: screen as JPEG", kCtrlShiftF3},
      // Names by date and time, read as the other booleans.
      {"NameByDateTime=1\r\n", "NameByDateTime: window as JPEG", kCtrlShiftF3},
      {"NameByDateTime=0\r\n", "window as JPEG", kCtrlShiftF3},
      {"namebydatetime=$A\r\n", "NameByDateTime: window as JPEG", kCtrlShiftF3},
      {"NameByDateTime=true\r\n", "window as JPEG", kCtrlShiftF3},
      {"NameByDateTime=\r\n", "window as JPEG", kCtrlShiftF3},
      // The delay: a number as the booleans' numbers read (the profile functions
      // drop the blanks around a value), from 0 to 30; anything else is none.
      {"DelaySeconds=5\r\n", "DelaySeconds=5: window as JPEG", kCtrlShiftF3},
      {"DelaySeconds=1\r\n", "DelaySeconds=1: window as JPEG", kCtrlShiftF3},
      {"DelaySeconds=30\r\n", "DelaySeconds=30: window as JPEG", kCtrlShiftF3},
      {"DelaySeconds=0\r\n", "window as JPEG", kCtrlShiftF3},
      {"delayseconds=12\r\n", "DelaySeconds=12: window as JPEG", kCtrlShiftF3},
      {"DelaySeconds= 5 \r\n", "DelaySeconds=5: window as JPEG", kCtrlShiftF3},
      {"DelaySeconds=05\r\n", "DelaySeconds=5: window as JPEG", kCtrlShiftF3},
      {"DelaySeconds=+7\r\n", "DelaySeconds=7: window as JPEG", kCtrlShiftF3},
      {"DelaySeconds=0x1E\r\n", "DelaySeconds=30: window as JPEG", kCtrlShiftF3},
      {"DelaySeconds=31\r\n", "window as JPEG", kCtrlShiftF3},
      {"DelaySeconds=99\r\n", "window as JPEG", kCtrlShiftF3},
      {"DelaySeconds=$1F\r\n", "window as JPEG", kCtrlShiftF3},
      {"DelaySeconds=-1\r\n", "window as JPEG", kCtrlShiftF3},
      {"DelaySeconds=0xFFFFFFFF\r\n", "window as JPEG", kCtrlShiftF3},
      {"DelaySeconds=2147483648\r\n", "window as JPEG", kCtrlShiftF3},
      {"DelaySeconds=five\r\n", "window as JPEG", kCtrlShiftF3},
      {"DelaySeconds=5s\r\n", "window as JPEG", kCtrlShiftF3},
      {"DelaySeconds=5.0\r\n", "window as JPEG", kCtrlShiftF3},
      {"DelaySeconds=- 5\r\n", "window as JPEG", kCtrlShiftF3},
      {"DelaySeconds=\r\n", "window as JPEG", kCtrlShiftF3},
      // The beep: on unless its number is 0.
      {"Beep=0\r\n", "Beep=0: window as JPEG", kCtrlShiftF3},
      {"BEEP=$0\r\n", "Beep=0: window as JPEG", kCtrlShiftF3},
      {"Beep=0x0\r\n", "Beep=0: window as JPEG", kCtrlShiftF3},
      {"Beep=1\r\n", "window as JPEG", kCtrlShiftF3},
      {"Beep=-1\r\n", "window as JPEG", kCtrlShiftF3},
      {"Beep=no\r\n", "window as JPEG", kCtrlShiftF3},
      {"Beep=off\r\n", "window as JPEG", kCtrlShiftF3},
      {"Beep=\r\n", "window as JPEG", kCtrlShiftF3},
      // The region beside the screen; every other screen wins over it, as an
      // older copy saving them leaves it behind.
      {"CaptureRegion=1\r\n", "CaptureRegion: window as JPEG", kCtrlShiftF3},
      {"CaptureScreen=1\r\nCaptureRegion=1\r\n", "CaptureScreen CaptureRegion: region as JPEG", kCtrlShiftF3},
      {"CaptureScreen=1\r\ncaptureregion=$1\r\nSavePNGFormat=1\r\n",
       "CaptureScreen CaptureRegion SavePNGFormat: region as PNG", kCtrlShiftF3},
      {"CaptureScreen=1\r\nCaptureRegion=yes\r\n", "CaptureScreen: screen as JPEG", kCtrlShiftF3},
      {"CaptureScreen=1\r\nCaptureRegion=1\r\nCaptureAllScreens=1\r\n",
       "CaptureScreen CaptureAllScreens CaptureRegion: all screens as JPEG", kCtrlShiftF3},
      {"CaptureScreen=1\r\nCaptureRegion=1\r\nCaptureScreenUnderPointer=1\r\n",
       "CaptureScreen CaptureScreenUnderPointer CaptureRegion: screen under pointer as JPEG", kCtrlShiftF3},
      // The last region: four numbers holding a pixel, whatever is captured.
      {"LastRegion=-1280,0,-1000,200\r\n", "LastRegion=-1280,0,-1000,200: window as JPEG", kCtrlShiftF3},
      {"lastregion= 10,20,30,40 \r\nCaptureScreen=1\r\nCaptureRegion=1\r\n",
       "CaptureScreen CaptureRegion LastRegion=10,20,30,40: region as JPEG", kCtrlShiftF3},
      {"LastRegion=10,20,10,40\r\n", "window as JPEG", kCtrlShiftF3},
      {"LastRegion=10,20,30\r\n", "window as JPEG", kCtrlShiftF3},
      {"LastRegion=\r\n", "window as JPEG", kCtrlShiftF3},
      // All of them at once.
      {"CaptureScreen=1\r\nCaptureScreenUnderPointer=1\r\nNameByDateTime=1\r\nDelaySeconds=3\r\nBeep=0\r\n",
       "CaptureScreen CaptureScreenUnderPointer NameByDateTime DelaySeconds=3 Beep=0: screen under pointer "
       "as JPEG",
       kCtrlShiftF3},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.lines);
    const CaptureSettings settings = Load(WriteIni("[Quarvelin]\r\nPrefix=P\r\n" + std::string(c.lines)));
    EXPECT_EQ(Read(settings), c.read);
    EXPECT_EQ(settings.FHotKey, c.hotKey) << std::hex << settings.FHotKey;
    EXPECT_EQ(settings.FPrefix, "P");
  }
  // The keys of another section are not these.
  const CaptureSettings other = Load(WriteIni(
      "[Other]\r\nCaptureAllScreens=1\r\nSavePNGFormat=1\r\nCopyToClipboard=1\r\nHotKey=Ctrl+Alt+P\r\n"
      "CaptureScreenUnderPointer=1\r\nNameByDateTime=1\r\nDelaySeconds=9\r\nBeep=0\r\nCaptureRegion=1\r\n"
      "LastRegion=1,2,3,4\r\n[Quarvelin]\r\nCaptureScreen=1\r\nPrefix=X\r\n"));
  EXPECT_EQ(Read(other), "CaptureScreen: screen as JPEG");
  EXPECT_EQ(other.FHotKey, kCtrlShiftF3);
}

// Each choice leaves exactly its keys, whatever the file held before: none,
// the four keys of the earlier program, the six of the later one (with either
// old booleans), all nine, all thirteen or all fourteen; the four and the thirteen also in
// UTF-16LE and in UTF-8, which the profile functions would write wrongly and
// which becomes UTF-16LE with its mark. The old keys take the nearest choice an
// earlier copy has (the primary screen for all screens and for the screen under
// the pointer, JPEG for PNG and WebP); after Path come CaptureAllScreens,
// SavePNGFormat (for WebP too), CopyToClipboard, CapturePointer, HotKey,
// CaptureScreenUnderPointer, NameByDateTime, DelaySeconds, Beep and
// SaveWebPFormat, each only when its choice is not the
// default (the hot key when it is not Ctrl+Shift+F3, the delay when it is not
// 0, the beep when it is off). It reads back as chosen, a delay the file cannot
// hold as the nearest it can.
TEST_F(LaterChoices, EachChoiceWritesItsKeys) {
  const std::string shots = Shots();
  const char* const window = "CaptureScreen=0\r\n";
  const char* const screen = "CaptureScreen=1\r\n";
  const struct {
    CaptureSource source;
    PictureFormat format;
    void (*choose)(CaptureSettings& settings);  // the choices beside the source and the format
    const char* captureScreen;
    const char* saveBMPFormat;
    const char* later;  // after Path
  } cases[] = {
      {CaptureSource::Window, PictureFormat::Jpeg, NoOtherChoice, window, "SaveBMPFormat=0\r\n", ""},
      {CaptureSource::Window, PictureFormat::Bmp, NoOtherChoice, window, "SaveBMPFormat=1\r\n", ""},
      {CaptureSource::Window, PictureFormat::Png, NoOtherChoice, window, "SaveBMPFormat=0\r\n",
       "SavePNGFormat=1\r\n"},
      {CaptureSource::Screen, PictureFormat::Jpeg, NoOtherChoice, screen, "SaveBMPFormat=0\r\n", ""},
      {CaptureSource::Screen, PictureFormat::Bmp, NoOtherChoice, screen, "SaveBMPFormat=1\r\n", ""},
      {CaptureSource::Screen, PictureFormat::Png, NoOtherChoice, screen, "SaveBMPFormat=0\r\n",
       "SavePNGFormat=1\r\n"},
      {CaptureSource::Window, PictureFormat::WebP, NoOtherChoice, window, "SaveBMPFormat=0\r\n",
       "SavePNGFormat=1\r\nSaveWebPFormat=1\r\n"},
      {CaptureSource::AllScreens, PictureFormat::WebP, NoOtherChoice, screen, "SaveBMPFormat=0\r\n",
       "CaptureAllScreens=1\r\nSavePNGFormat=1\r\nSaveWebPFormat=1\r\n"},
      {CaptureSource::AllScreens, PictureFormat::Jpeg, NoOtherChoice, screen, "SaveBMPFormat=0\r\n",
       "CaptureAllScreens=1\r\n"},
      {CaptureSource::AllScreens, PictureFormat::Bmp, NoOtherChoice, screen, "SaveBMPFormat=1\r\n",
       "CaptureAllScreens=1\r\n"},
      {CaptureSource::AllScreens, PictureFormat::Png, NoOtherChoice, screen, "SaveBMPFormat=0\r\n",
       "CaptureAllScreens=1\r\nSavePNGFormat=1\r\n"},
      {CaptureSource::Screen, PictureFormat::Jpeg, [](CaptureSettings& s) { s.FCopyToClipboard = true; },
       screen, "SaveBMPFormat=0\r\n", "CopyToClipboard=1\r\n"},
      {CaptureSource::Screen, PictureFormat::Jpeg, [](CaptureSettings& s) { s.FCapturePointer = true; },
       screen, "SaveBMPFormat=0\r\n", "CapturePointer=1\r\n"},
      {CaptureSource::Screen, PictureFormat::Jpeg, [](CaptureSettings& s) { s.FHotKey = kCtrlAltP; }, screen,
       "SaveBMPFormat=0\r\n", "HotKey=Ctrl+Alt+P\r\n"},
      {CaptureSource::Screen, PictureFormat::Jpeg, [](CaptureSettings& s) { s.FHotKey = 0; }, screen,
       "SaveBMPFormat=0\r\n", "HotKey=None\r\n"},
      // A key of the extended block.
      {CaptureSource::Screen, PictureFormat::Jpeg,
       [](CaptureSettings& s) { s.FHotKey = scExtended | scCtrl | scShift | 0x21; }, screen,
       "SaveBMPFormat=0\r\n", "HotKey=Ctrl+Shift+PageUp\r\n"},
      {CaptureSource::Screen, PictureFormat::Jpeg,
       [](CaptureSettings& s) {
         s.FCopyToClipboard = true;
         s.FCapturePointer = true;
         s.FHotKey = scCtrl | scShift | scAlt | 0x7B;
       },
       screen, "SaveBMPFormat=0\r\n",
       "CopyToClipboard=1\r\nCapturePointer=1\r\nHotKey=Ctrl+Shift+Alt+F12\r\n"},
      {CaptureSource::ScreenUnderPointer, PictureFormat::Jpeg, NoOtherChoice, screen, "SaveBMPFormat=0\r\n",
       "CaptureScreenUnderPointer=1\r\n"},
      {CaptureSource::ScreenUnderPointer, PictureFormat::Bmp, NoOtherChoice, screen, "SaveBMPFormat=1\r\n",
       "CaptureScreenUnderPointer=1\r\n"},
      {CaptureSource::ScreenUnderPointer, PictureFormat::Png, NoOtherChoice, screen, "SaveBMPFormat=0\r\n",
       "SavePNGFormat=1\r\nCaptureScreenUnderPointer=1\r\n"},
      {CaptureSource::Window, PictureFormat::Jpeg, [](CaptureSettings& s) { s.FNameByDateTime = true; },
       window, "SaveBMPFormat=0\r\n", "NameByDateTime=1\r\n"},
      {CaptureSource::Window, PictureFormat::Jpeg, [](CaptureSettings& s) { s.FDelaySeconds = 1; }, window,
       "SaveBMPFormat=0\r\n", "DelaySeconds=1\r\n"},
      {CaptureSource::Window, PictureFormat::Jpeg, [](CaptureSettings& s) { s.FDelaySeconds = 30; }, window,
       "SaveBMPFormat=0\r\n", "DelaySeconds=30\r\n"},
      // A delay the file cannot hold: the nearest one it can.
      {CaptureSource::Window, PictureFormat::Jpeg, [](CaptureSettings& s) { s.FDelaySeconds = 31; }, window,
       "SaveBMPFormat=0\r\n", "DelaySeconds=30\r\n"},
      {CaptureSource::Window, PictureFormat::Jpeg, [](CaptureSettings& s) { s.FDelaySeconds = -5; }, window,
       "SaveBMPFormat=0\r\n", ""},
      {CaptureSource::Window, PictureFormat::Jpeg, [](CaptureSettings& s) { s.FBeep = false; }, window,
       "SaveBMPFormat=0\r\n", "Beep=0\r\n"},
      {CaptureSource::ScreenUnderPointer, PictureFormat::Png, ManyChoices, screen, "SaveBMPFormat=0\r\n",
       "SavePNGFormat=1\r\nCopyToClipboard=1\r\nCapturePointer=1\r\nHotKey=Ctrl+Alt+P\r\n"
       "CaptureScreenUnderPointer=1\r\nNameByDateTime=1\r\nDelaySeconds=12\r\nBeep=0\r\n"},
      {CaptureSource::Region, PictureFormat::Jpeg, NoOtherChoice, screen, "SaveBMPFormat=0\r\n",
       "CaptureRegion=1\r\n"},
      {CaptureSource::Region, PictureFormat::Png, [](CaptureSettings& s) { s.FBeep = false; }, screen,
       "SaveBMPFormat=0\r\n", "SavePNGFormat=1\r\nBeep=0\r\nCaptureRegion=1\r\n"},
      {CaptureSource::Window, PictureFormat::Jpeg, [](CaptureSettings& s) { s.FCopyPath = true; }, window,
       "SaveBMPFormat=0\r\n", "CopyPath=1\r\n"},
      {CaptureSource::Screen, PictureFormat::Png,
       [](CaptureSettings& s) {
         s.FCopyToClipboard = true;
         s.FBeep = false;
         s.FCopyPath = true;
       },
       screen, "SaveBMPFormat=0\r\n", "SavePNGFormat=1\r\nCopyToClipboard=1\r\nBeep=0\r\nCopyPath=1\r\n"},
      {CaptureSource::ScreenUnderPointer, PictureFormat::WebP, ManyChoices, screen, "SaveBMPFormat=0\r\n",
       "SavePNGFormat=1\r\nCopyToClipboard=1\r\nCapturePointer=1\r\nHotKey=Ctrl+Alt+P\r\n"
       "CaptureScreenUnderPointer=1\r\nNameByDateTime=1\r\nDelaySeconds=12\r\nBeep=0\r\nSaveWebPFormat="
       "1\r\n"},
  };
  const std::string fourKeys =
      "[Quarvelin]\r\nCaptureScreen=0\r\nSaveBMPFormat=1\r\nPrefix=Old\r\nPath=C:\\\r\n";
  const std::string bothLater = "CaptureAllScreens=1\r\nSavePNGFormat=1\r\n";
  const std::string nineKeys =
      fourKeys + bothLater + "CopyToClipboard=1\r\nCapturePointer=1\r\nHotKey=Ctrl+Alt+Q\r\n";
  const struct {
    const char* what;
    std::string before;  // empty: no file
    bool inEveryEncoding;
  } starts[] = {
      {"no file", "", false},
      {"the four keys", fourKeys, true},
      {"the six keys", fourKeys + bothLater, false},
      {"the six keys for all screens as PNG",
       "[Quarvelin]\r\nCaptureScreen=1\r\nSaveBMPFormat=0\r\nPrefix=Old\r\nPath=C:\\\r\n" + bothLater, false},
      {"all nine keys", nineKeys, false},
      {"all thirteen keys",
       nineKeys + "CaptureScreenUnderPointer=1\r\nNameByDateTime=1\r\nDelaySeconds=7\r\nBeep=0\r\n", true},
      {"all fourteen keys",
       nineKeys + "CaptureScreenUnderPointer=1\r\nNameByDateTime=1\r\nDelaySeconds=7\r\nBeep=0\r\n"
                  "CaptureRegion=1\r\n",
       true},
      {"all sixteen keys",
       nineKeys + "CaptureScreenUnderPointer=1\r\nNameByDateTime=1\r\nDelaySeconds=7\r\nBeep=0\r\n"
                  "CaptureRegion=1\r\nCopyPath=1\r\nSaveWebPFormat=1\r\n",
       false},
  };
  const struct {
    const char* what;
    std::string (*encode)(const std::string& text);
    std::string (*saved)(const std::string& text);  // what a save leaves
  } encodings[] = {
      {"ANSI", Unchanged, Unchanged},
      {"UTF-16LE", Utf16, Utf16},
      {"UTF-8", [](const std::string& text) { return "\xEF\xBB\xBF" + text; }, Utf16},
  };
  for (const auto& start : starts) {
    for (const auto& encoding : encodings) {
      if (!start.inEveryEncoding && encoding.encode != Unchanged) continue;
      for (const auto& c : cases) {
        SCOPED_TRACE(std::string(start.what) + " in " + encoding.what + ", then " + Name(c.source) + " as " +
                     Name(c.format) + " with " + c.later);
        const std::string ini = start.before.empty() ? NewIni() : WriteIni(encoding.encode(start.before));
        CaptureSettings chosen = Chosen(c.source, c.format, "Shot", shots);
        c.choose(chosen);
        SaveSettings(ini, chosen);
        EXPECT_EQ(Text(ReadBytes(ini)),
                  (start.before.empty() ? Unchanged : encoding.saved)(
                      "[Quarvelin]\r\n" + std::string(c.captureScreen) + c.saveBMPFormat +
                      "Prefix=Shot\r\nPath=" + shots + "\r\n" + c.later));
        const CaptureSettings loaded = Load(ini);
        EXPECT_EQ(SourceOf(loaded), c.source) << Name(SourceOf(loaded));
        EXPECT_EQ(FormatOf(loaded), c.format) << Name(FormatOf(loaded));
        EXPECT_EQ(loaded.FPrefix, "Shot");
        EXPECT_EQ(loaded.FPath, shots);
        EXPECT_EQ(loaded.FCopyToClipboard, chosen.FCopyToClipboard);
        EXPECT_EQ(loaded.FCapturePointer, chosen.FCapturePointer);
        EXPECT_EQ(loaded.FHotKey, chosen.FHotKey & ~scExtended);
        EXPECT_EQ(loaded.FNameByDateTime, chosen.FNameByDateTime);
        EXPECT_EQ(loaded.FDelaySeconds, std::clamp(chosen.FDelaySeconds, 0, kMaxDelaySeconds));
        EXPECT_EQ(loaded.FBeep, chosen.FBeep);
        EXPECT_EQ(loaded.FCopyPath, chosen.FCopyPath);
      }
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
  const std::string shots = Shots();
  const struct {
    CaptureSource saved;      // by this program first, as PNG
    bool captureScreen, bmp;  // what the older copy saved then
    CaptureSource source;
    PictureFormat format;
    const char* later;  // left after this program saves what it loaded
  } cases[] = {
      {CaptureSource::AllScreens, false, true, CaptureSource::Window, PictureFormat::Bmp, ""},
      {CaptureSource::AllScreens, false, false, CaptureSource::Window, PictureFormat::Png,
       "SavePNGFormat=1\r\n"},
      {CaptureSource::AllScreens, true, true, CaptureSource::AllScreens, PictureFormat::Bmp,
       "CaptureAllScreens=1\r\n"},
      {CaptureSource::AllScreens, true, false, CaptureSource::AllScreens, PictureFormat::Png,
       "CaptureAllScreens=1\r\nSavePNGFormat=1\r\n"},
      {CaptureSource::ScreenUnderPointer, false, true, CaptureSource::Window, PictureFormat::Bmp, ""},
      {CaptureSource::ScreenUnderPointer, true, false, CaptureSource::ScreenUnderPointer, PictureFormat::Png,
       "SavePNGFormat=1\r\nCaptureScreenUnderPointer=1\r\n"},
      {CaptureSource::Region, false, false, CaptureSource::Window, PictureFormat::Png, "SavePNGFormat=1\r\n"},
      {CaptureSource::Region, true, true, CaptureSource::Region, PictureFormat::Bmp, "CaptureRegion=1\r\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(Name(c.saved)) + ", then the older copy saved CaptureScreen=" +
                 (c.captureScreen ? "1" : "0") + " SaveBMPFormat=" + (c.bmp ? "1" : "0"));
    const std::string ini = NewIni();
    SaveSettings(ini, Chosen(c.saved, PictureFormat::Png, "Shot", shots));
    // The older copy's save: its four keys, one call each, as it always wrote them.
    const std::wstring path = Utf8ToWide(shots);
    for (const auto& key : {std::make_pair(L"CaptureScreen", c.captureScreen ? L"1" : L"0"),
                            std::make_pair(L"SaveBMPFormat", c.bmp ? L"1" : L"0"),
                            std::make_pair(L"Prefix", L"Old"), std::make_pair(L"Path", path.c_str())})
      ASSERT_TRUE(WritePrivateProfileStringW(L"Quarvelin", key.first, key.second, WidePath(ini).c_str()));
    const std::string booleans = std::string("CaptureScreen=") + (c.captureScreen ? "1" : "0") +
                                 "\r\nSaveBMPFormat=" + (c.bmp ? "1" : "0") + "\r\n";
    ASSERT_EQ(
        Text(ReadBytes(ini)),
        "[Quarvelin]\r\n" + booleans + "Prefix=Old\r\nPath=" + shots + "\r\n" +
            (c.saved == CaptureSource::AllScreens ? "CaptureAllScreens=1\r\nSavePNGFormat=1\r\n"
             : c.saved == CaptureSource::Region   ? "SavePNGFormat=1\r\nCaptureRegion=1\r\n"
                                                  : "SavePNGFormat=1\r\nCaptureScreenUnderPointer=1\r\n"));

    const CaptureSettings loaded = Load(ini);
    EXPECT_EQ(SourceOf(loaded), c.source) << Name(SourceOf(loaded));
    EXPECT_EQ(FormatOf(loaded), c.format) << Name(FormatOf(loaded));
    SaveSettings(ini, loaded);
    EXPECT_EQ(Text(ReadBytes(ini)),
              "[Quarvelin]\r\n" + booleans + "Prefix=Old\r\nPath=" + shots + "\r\n" + c.later);
  }
}

// WebP saved by this program, then by an older copy: one that knows only the
// four keys saves BMP (WebP is lost to its choice) or JPEG (the nearest it has:
// WebP stays); one that knows PNG and not WebP saves BMP, JPEG (removing
// SavePNGFormat, as it removes it for any choice but PNG) or PNG (the nearest
// it has: WebP stays). What loads is what that copy's user chose where it could
// tell, and the next save leaves only that choice's keys.
TEST_F(LaterChoices, AnOlderCopysChoiceOverWebPIsHonoured) {
  const std::string shots = Shots();
  const struct {
    const char* olderCopy;
    bool bmp;
    bool pngKnown, png;  // whether the older copy writes SavePNGFormat, and its choice
    PictureFormat format;
    const char* later;  // left after this program saves what it loaded
  } cases[] = {
      {"four keys, BMP", true, false, false, PictureFormat::Bmp, ""},
      {"four keys, JPEG", false, false, false, PictureFormat::WebP,
       "SavePNGFormat=1\r\nSaveWebPFormat=1\r\n"},
      {"PNG known, BMP", true, true, false, PictureFormat::Bmp, ""},
      {"PNG known, JPEG", false, true, false, PictureFormat::Jpeg, ""},
      {"PNG known, PNG", false, true, true, PictureFormat::WebP, "SavePNGFormat=1\r\nSaveWebPFormat=1\r\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.olderCopy);
    const std::string ini = NewIni();
    SaveSettings(ini, Chosen(CaptureSource::Window, PictureFormat::WebP, "Shot", shots));
    const std::wstring file = WidePath(ini);
    ASSERT_TRUE(WritePrivateProfileStringW(L"Quarvelin", L"CaptureScreen", L"0", file.c_str()));
    ASSERT_TRUE(
        WritePrivateProfileStringW(L"Quarvelin", L"SaveBMPFormat", c.bmp ? L"1" : L"0", file.c_str()));
    if (c.pngKnown)
      ASSERT_TRUE(
          WritePrivateProfileStringW(L"Quarvelin", L"SavePNGFormat", c.png ? L"1" : nullptr, file.c_str()));
    const CaptureSettings loaded = Load(ini);
    EXPECT_EQ(FormatOf(loaded), c.format) << Name(FormatOf(loaded));
    SaveSettings(ini, loaded);
    EXPECT_EQ(Text(ReadBytes(ini)), std::string("[Quarvelin]\r\nCaptureScreen=0\r\nSaveBMPFormat=") +
                                        (c.bmp ? "1" : "0") + "\r\nPrefix=Shot\r\nPath=" + shots + "\r\n" +
                                        c.later);
  }
}

// A later key written by hand, in another letter case, with 0, a word, or the
// hot key written out at its default, goes when its choice is not made; the
// lines around it stay, and so do the keys of another section.
TEST_F(LaterChoices, AnyLaterKeyNotChosenIsRemoved) {
  const struct {
    const char* before;
    const char* after;
  } cases[] = {
      {"; mine\r\n[Quarvelin]\r\ncaptureallscreens=0\r\nCaptureScreen=1\r\nSaveBMPFormat=1\r\nPrefix=P\r\n"
       "Path=C:\\\r\nSAVEPNGFORMAT=yes\r\n[Other]\r\nSavePNGFormat=1\r\n",
       "; mine\r\n[Quarvelin]\r\nCaptureScreen=1\r\nSaveBMPFormat=1\r\nPrefix=P\r\nPath=C:\\\r\n"
       "[Other]\r\nSavePNGFormat=1\r\n"},
      {"; mine\r\n[Quarvelin]\r\ncopytoclipboard=0\r\nCaptureScreen=1\r\nSaveBMPFormat=1\r\nPrefix=P\r\n"
       "HOTKEY=Ctrl+Shift+F3\r\nPath=C:\\\r\nCapturePointer=no\r\n[Other]\r\nHotKey=Ctrl+Alt+P\r\n",
       "; mine\r\n[Quarvelin]\r\nCaptureScreen=1\r\nSaveBMPFormat=1\r\nPrefix=P\r\nPath=C:\\\r\n"
       "[Other]\r\nHotKey=Ctrl+Alt+P\r\n"},
      {"; mine\r\n[Quarvelin]\r\ncapturescreenunderpointer=0\r\nCaptureScreen=1\r\nNAMEBYDATETIME=no\r\n"
       "SaveBMPFormat=1\r\nDelaySeconds=0\r\nPrefix=P\r\nBeep=1\r\nCOPYPATH=0\r\nPath=C:\\\r\n[Other]"
       "\r\nBeep=0\r\n",
       "; mine\r\n[Quarvelin]\r\nCaptureScreen=1\r\nSaveBMPFormat=1\r\nPrefix=P\r\nPath=C:\\\r\n"
       "[Other]\r\nBeep=0\r\n"},
      {"[Quarvelin]\r\nSaveWebPFormat=1\r\nCaptureScreen=1\r\nSaveBMPFormat=1\r\nPrefix=P\r\nPath=C:\\\r\n"
       "SAVEWEBPFORMAT=0\r\nSavePNGFormat=1\r\n[Other]\r\nSaveWebPFormat=1\r\n",
       "[Quarvelin]\r\nCaptureScreen=1\r\nSaveBMPFormat=1\r\nPrefix=P\r\nPath=C:\\\r\n"
       "[Other]\r\nSaveWebPFormat=1\r\n"},
      // Values that read as the default: a delay out of range or in words, a beep in words.
      {"[Quarvelin]\r\nCaptureScreen=1\r\nSaveBMPFormat=1\r\nPrefix=P\r\nPath=C:\\\r\ndelayseconds=99\r\n"
       "Beep=yes\r\nDelaySeconds=five\r\n",
       "[Quarvelin]\r\nCaptureScreen=1\r\nSaveBMPFormat=1\r\nPrefix=P\r\nPath=C:\\\r\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.before);
    const std::string ini = WriteIni(c.before);
    SaveSettings(ini, Chosen(CaptureSource::Screen, PictureFormat::Bmp, "P", "C:\\"));
    EXPECT_EQ(Text(ReadBytes(ini)), c.after);
  }
}

// A key that stands twice (or more) in the section, the same in any letter
// case: the run and the configuration window take its first line, and OK with
// nothing changed leaves one line with that value, its last, or none where the
// value is the key's default. No copy is left to take over at the next start,
// and the keys of another section stay.
TEST_F(LaterChoices, AKeyThatStandsTwiceIsLeftOnceAsItWasRead) {
  const std::string old = "CaptureScreen=1\r\nSaveBMPFormat=0\r\nPrefix=P\r\nPath=C:\\\r\n";
  const struct {
    const char* key;
    std::string before, after;  // the section
  } cases[] = {
      {"CaptureScreen", "CaptureScreen=0\r\nSaveBMPFormat=0\r\nPrefix=P\r\nPath=C:\\\r\nCaptureScreen=1\r\n",
       "SaveBMPFormat=0\r\nPrefix=P\r\nPath=C:\\\r\nCaptureScreen=0\r\n"},
      {"SaveBMPFormat", "CaptureScreen=1\r\nSaveBMPFormat=1\r\nSaveBMPFormat=0\r\nPrefix=P\r\nPath=C:\\\r\n",
       "CaptureScreen=1\r\nSaveBMPFormat=1\r\nPrefix=P\r\nPath=C:\\\r\n"},
      {"Prefix", old + "prefix=Q\r\n", "CaptureScreen=1\r\nSaveBMPFormat=0\r\nPath=C:\\\r\nprefix=P\r\n"},
      {"Path", old + "Path=C:\\windows\\\r\n", old},
      {"CaptureAllScreens", "CaptureAllScreens=0\r\n" + old + "CaptureAllScreens=1\r\n", old},
      {"CaptureAllScreens", "CaptureAllScreens=1\r\n" + old + "CaptureAllScreens=0\r\n",
       old + "CaptureAllScreens=1\r\n"},
      {"SavePNGFormat", old + "SavePNGFormat=0\r\nSavePNGFormat=1\r\n", old},
      {"CopyToClipboard", old + "CopyToClipboard=0\r\nCopyToClipboard=1\r\n", old},
      {"CopyToClipboard", old + "CopyToClipboard=1\r\nCOPYTOCLIPBOARD=0\r\n", old + "COPYTOCLIPBOARD=1\r\n"},
      {"CapturePointer", old + "CapturePointer=0\r\ncapturepointer=1\r\nCapturePointer=1\r\n", old},
      {"CapturePointer", old + "CapturePointer=1\r\nCapturePointer=0\r\nCapturePointer=0\r\n",
       old + "CapturePointer=1\r\n"},
      {"HotKey", old + "HotKey=Ctrl+Shift+F3\r\nHotKey=Ctrl+Alt+P\r\n", old},
      // A line of the key without "=" reads as if the key were absent, yet it is
      // the line the profile functions change or remove first; one after the
      // last copy is left, as it reads as absent still.
      {"HotKey", old + "HotKey\r\nHotKey=Ctrl+Alt+P\r\n", old},
      {"CopyToClipboard", old + "CopyToClipboard\r\nCopyToClipboard=1\r\ncopytoclipboard\r\n",
       old + "copytoclipboard\r\n"},
      {"Prefix", "CaptureScreen=1\r\nSaveBMPFormat=0\r\nPrefix\r\nPrefix=Q\r\nPath=C:\\\r\n",
       "CaptureScreen=1\r\nSaveBMPFormat=0\r\nPrefix=Screen\r\nPath=C:\\\r\n"},
      {"HotKey", old + "HotKey=Ctrl+Alt+P\r\nHotKey=None\r\n", old + "HotKey=Ctrl+Alt+P\r\n"},
      {"HotKey", old + "HotKey=None\r\nHotKey=Ctrl+Alt+P\r\n[Other]\r\nHotKey=Ctrl+Alt+Q\r\n",
       old + "HotKey=None\r\n[Other]\r\nHotKey=Ctrl+Alt+Q\r\n"},
      {"CaptureScreenUnderPointer", old + "CaptureScreenUnderPointer=1\r\nCaptureScreenUnderPointer=0\r\n",
       old + "CaptureScreenUnderPointer=1\r\n"},
      {"NameByDateTime", old + "NameByDateTime=0\r\nnamebydatetime=1\r\n", old},
      {"DelaySeconds", old + "DelaySeconds=5\r\nDelaySeconds=7\r\n", old + "DelaySeconds=5\r\n"},
      {"DelaySeconds", old + "DelaySeconds=99\r\nDelaySeconds=7\r\n", old},
      {"Beep", old + "Beep=0\r\nBeep=1\r\n", old + "Beep=0\r\n"},
      {"Beep", old + "Beep=1\r\nBEEP=0\r\nBeep=0\r\n", old},
      {"CopyPath", old + "CopyPath=1\r\ncopypath=0\r\n", old + "copypath=1\r\n"},
      {"SaveWebPFormat", old + "SaveWebPFormat=1\r\nSavePNGFormat=1\r\nSaveWebPFormat=0\r\n",
       old + "SavePNGFormat=1\r\nSaveWebPFormat=1\r\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.before);
    const std::string ini = WriteIni("[Quarvelin]\r\n" + c.before);
    const CaptureSettings loaded = Load(ini);
    SaveSettings(ini, loaded);
    EXPECT_EQ(Text(ReadBytes(ini)), "[Quarvelin]\r\n" + c.after) << c.key;
    const CaptureSettings again = Load(ini);
    EXPECT_EQ(Read(again), Read(loaded));
    EXPECT_EQ(again.FHotKey, loaded.FHotKey) << std::hex << again.FHotKey;
    EXPECT_EQ(again.FDelaySeconds, loaded.FDelaySeconds);
    EXPECT_EQ(again.FPrefix, loaded.FPrefix);
    EXPECT_EQ(again.FPath, loaded.FPath);
  }
}

// The last region is the capture's: saving the configuration window, which
// read the file before a capture kept another region, leaves the region the
// capture kept, and the region replaces only its own line (one line of it,
// the last, where it stands twice).
TEST_F(LaterChoices, TheLastRegionIsTheCapturesAndOnlyItsLineChanges) {
  const std::string shots = Shots();
  const std::string ini = WriteIni(
      "; mine\r\n[Quarvelin]\r\nCaptureScreen=1\r\nCaptureRegion=1\r\nPrefix=P\r\n"
      "Path=" +
      shots + "\r\nLastRegion=1,2,3,4\r\n[Other]\r\nLastRegion=5,6,7,8\r\n");
  const CaptureSettings window = Load(ini);   // the configuration window opens
  SaveLastRegion(ini, {100, 200, 300, 400});  // a capture keeps another region
  SaveSettings(ini, window);
  const std::string expected =
      "; mine\r\n[Quarvelin]\r\nCaptureScreen=1\r\nCaptureRegion=1\r\nPrefix=P\r\n"
      "Path=" +
      shots +
      "\r\nLastRegion=100,200,300,400\r\nSaveBMPFormat=0\r\n"
      "[Other]\r\nLastRegion=5,6,7,8\r\n";
  EXPECT_EQ(Text(ReadBytes(ini)), expected);
  EXPECT_EQ(Read(Load(ini)), "CaptureScreen CaptureRegion LastRegion=100,200,300,400: region as JPEG");

  const std::string twice =
      WriteIni("[Quarvelin]\r\nLastRegion=1,2,3,4\r\nPrefix=P\r\nlastregion=5,6,7,8\r\n");
  SaveLastRegion(twice, {0, 0, 10, 10});
  EXPECT_EQ(Text(ReadBytes(twice)), "[Quarvelin]\r\nPrefix=P\r\nlastregion=0,0,10,10\r\n");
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

// The files of the four-key program, and one of the six-key program, that
// choose none of the options, in ANSI as they wrote them and in UTF-16LE with
// its mark as a prefix outside the code page made them: they read as they did,
// with the default hot key, no delay and the beep, and saving the same choices
// back leaves every byte and the file's time alone. So does a file that makes
// every later choice but the hot key.
TEST_F(LaterChoices, AFileOfAnEarlierProgramReadsAndSavesAsBefore) {
  const std::string shots = Shots();
  const struct {
    const char* booleans;
    const char* later;  // after Path
    const char* read;
  } files[] = {
      {"CaptureScreen=0\r\nSaveBMPFormat=0\r\n", "", "window as JPEG"},
      {"CaptureScreen=0\r\nSaveBMPFormat=1\r\n", "", "SaveBMPFormat: window as BMP"},
      {"CaptureScreen=1\r\nSaveBMPFormat=0\r\n", "", "CaptureScreen: screen as JPEG"},
      {"CaptureScreen=1\r\nSaveBMPFormat=1\r\n", "", "CaptureScreen SaveBMPFormat: screen as BMP"},
      {"CaptureScreen=1\r\nSaveBMPFormat=0\r\n", "CaptureAllScreens=1\r\nSavePNGFormat=1\r\n",
       "CaptureScreen CaptureAllScreens SavePNGFormat: all screens as PNG"},
      {"CaptureScreen=1\r\nSaveBMPFormat=0\r\n",
       "SavePNGFormat=1\r\nCopyToClipboard=1\r\nCapturePointer=1\r\nCaptureScreenUnderPointer=1\r\n"
       "NameByDateTime=1\r\nDelaySeconds=30\r\nBeep=0\r\n",
       "CaptureScreen CaptureScreenUnderPointer SavePNGFormat CopyToClipboard CapturePointer NameByDateTime "
       "DelaySeconds=30 Beep=0: screen under pointer as PNG"},
  };
  const struct {
    const char* what;
    std::string (*encode)(const std::string& text);
  } encodings[] = {
      {"ANSI", [](const std::string& text) { return text; }},
      {"UTF-16LE", Utf16},
  };
  for (const auto& encoding : encodings) {
    for (const auto& c : files) {
      SCOPED_TRACE(std::string(encoding.what) + ": " + c.booleans + c.later);
      const std::string bytes = encoding.encode("[Quarvelin]\r\n" + std::string(c.booleans) +
                                                "Prefix=Screen\r\nPath=" + shots + "\r\n" + c.later);
      const std::string ini = WriteIni(bytes);
      SetOldWriteTime(ini);
      const FILETIME before = LastWriteTime(ini);

      const CaptureSettings loaded = Load(ini);
      EXPECT_EQ(Read(loaded), c.read);
      EXPECT_EQ(loaded.FHotKey, kCtrlShiftF3);
      EXPECT_EQ(loaded.FPrefix, "Screen");
      EXPECT_EQ(loaded.FPath, shots);

      SaveSettings(ini, loaded);
      EXPECT_EQ(Text(ReadBytes(ini)), bytes);
      const FILETIME after = LastWriteTime(ini);
      EXPECT_EQ(CompareFileTime(&before, &after), 0) << "the file was written again";
    }
  }
}

// The later keys and the options are written after the four: when the file
// cannot be written, not even the first key is, whatever the choice.
TEST(LaterChoicesWriteFailure, AReadOnlyFileKeepsEveryKeyForEveryChoice) {
  const std::string readOnly = ReadOnlyDir();
  if (readOnly.empty()) GTEST_SKIP() << "no read-only mount";
  const std::string ini = readOnly + "Quarvelin.ini";
  const std::vector<uint8_t> before = ReadBytes(ini);
  CaptureSettings manyChoices;
  ManyChoices(manyChoices);
  manyChoices.FCopyPath = true;
  for (const CaptureSettings& options : {CaptureSettings(), manyChoices}) {
    for (CaptureSource source : {CaptureSource::Window, CaptureSource::Screen, CaptureSource::AllScreens,
                                 CaptureSource::ScreenUnderPointer, CaptureSource::Region}) {
      for (PictureFormat format : {PictureFormat::Jpeg, PictureFormat::Bmp, PictureFormat::Png}) {
        SCOPED_TRACE(std::string(Name(source)) + " as " + Name(format) +
                     (options.FCopyToClipboard ? " with the options" : ""));
        CaptureSettings chosen = options;
        ChooseSource(chosen, source);
        ChooseFormat(chosen, format);
        chosen.FPrefix = "New";
        chosen.FPath = "C:\\";
        try {
          SaveSettings(ini, chosen);
          ADD_FAILURE() << "saving did not raise";
        } catch (const Exception& e) {
          EXPECT_EQ(e.Message(), ini + " に書き込めません");
        }
        EXPECT_EQ(ReadBytes(ini), before);
      }
    }
  }
  try {
    SaveLastRegion(ini, {0, 0, 10, 10});
    ADD_FAILURE() << "keeping the region did not raise";
  } catch (const ESettingsWriteError& e) {
    EXPECT_EQ(e.Message(), ini + " に書き込めません");
  }
  EXPECT_EQ(ReadBytes(ini), before);
}

}  // namespace
