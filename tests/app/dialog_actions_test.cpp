#include <windows.h>
// After windows.h, which they need.
#include <commctrl.h>
#include <gtest/gtest.h>
#include <shlobj.h>

#include <atomic>
#include <cstdlib>
#include <ostream>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "base/text.h"
#include "settings/settings_file.h"
#include "tests/app/dialog_driver.h"
#include "tests/shell/link_test_support_win32.h"
#include "tests/support/foreign_names.h"
#include "tests/support/test_files.h"
#include "tests/support/time_scale.h"

namespace {

const wchar_t kPickerTitle[] = L"Select directory to save captured images in...";

bool HasText(const std::vector<std::wstring>& texts, const std::wstring& text) {
  for (const std::wstring& t : texts)
    if (t == text) return true;
  return false;
}

// Selects a folder other than the desktop in the picker's tree, asking again
// while the tree has not taken it: once, in a new Wine prefix, the first request
// was lost and the picker answered with the desktop. The first picker of a new
// 32-bit Wine in the emulated machine has taken over 30 seconds to take it, so
// the wait is long (a picker that works takes it at the first request); and the
// tree is looked for each time, in case the picker is seen before it is made.
struct Selection {
  bool taken = false;
  int requests = 0;
  DWORD ms = 0;
};

std::ostream& operator<<(std::ostream& out, const Selection& s) {
  return out << (s.taken ? "taken" : "not taken") << " after " << s.requests << " requests in " << s.ms
             << " ms";
}

Selection SelectFolder(HWND picker, const std::string& folder) {
  Selection selection;
  const DWORD start = GetTickCount();
  while (!selection.taken && GetTickCount() - start < ScaledMs(15000)) {
    if (selection.requests > 0) Sleep(100);
    const HWND tree = FindWindowExW(picker, nullptr, WC_TREEVIEWW, nullptr);
    SendMessageW(picker, BFFM_SETSELECTIONW, TRUE, reinterpret_cast<LPARAM>(Utf8ToWide(folder).c_str()));
    ++selection.requests;
    const LRESULT caret = SendMessageW(tree, TVM_GETNEXTITEM, TVGN_CARET, 0);
    selection.taken = caret && caret != SendMessageW(tree, TVM_GETNEXTITEM, TVGN_ROOT, 0);
  }
  selection.ms = GetTickCount() - start;
  return selection;
}

class DialogActions : public ::testing::Test, protected ScratchDialog {
 protected:
  void SetUp() override { ASSERT_TRUE(session.Show()) << "focus on " << session.FocusName(); }

  // Clicks "B&rowse..." and lets the watcher answer the picker.
  void Browse(ModalBoxWatcher::Answer answer) {
    ModalBoxWatcher watcher(GetCurrentThreadId(), form.Handle(), std::move(answer));
    Click(form.btnBrowse.Handle());
    ASSERT_TRUE(session.PumpUntil([&] { return watcher.Finished(); }, 60000));
    picker = watcher.Seen();
    EXPECT_FALSE(watcher.Rescued()) << "the picker did not close on the answer";
  }

  ModalBox picker;
};

TEST_F(DialogActions, APickedFolderShowsWithOneTrailingBackslash) {
  MakeDirectory(dir / "shots");
  const struct {
    std::string picked;
    std::string shown;
  } cases[] = {{dir / "shots", dir / "shots\\"}, {"C:\\", "C:\\"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.picked);
    Selection selection;
    Browse([&](HWND box) {
      selection = SelectFolder(box, c.picked);
      PressBoxButton(box, IDOK);
    });
    ASSERT_NE(picker.window, nullptr) << "no folder picker came up";
    ASSERT_TRUE(selection.taken) << "the picker's tree: " << selection;
    EXPECT_EQ(picker.owner, session.application.Handle());
    EXPECT_FALSE(picker.ownerFormEnabled);
    EXPECT_TRUE(HasText(picker.staticTexts, kPickerTitle));
    EXPECT_EQ(form.editPath.Text(), c.shown);
    EXPECT_EQ(PathHint(form), c.shown);
    EXPECT_TRUE(IsWindowEnabled(form.Handle()));
  }
}

// A folder the ANSI code page cannot name, picked and saved, reads back exactly.
TEST_F(DialogActions, APickedFolderOfAnyNameIsSavedAndReadBack) {
  const std::string folder = dir / ForeignFolderName();
  MakeDirectory(folder);
  Selection selection;
  Browse([&](HWND box) {
    selection = SelectFolder(box, folder);
    PressBoxButton(box, IDOK);
  });
  ASSERT_TRUE(selection.taken) << "the picker's tree: " << selection;
  ASSERT_EQ(form.editPath.Text(), folder + "\\");
  Click(form.btnOK.Handle());
  ASSERT_TRUE(session.PumpUntil([&] { return session.application.Terminated(); }));
  EXPECT_EQ(LoadSettings(ini).FPath, folder + "\\");
}

TEST_F(DialogActions, CancellingThePickerChangesNothing) {
  const std::string before = form.editPath.Text();
  Browse([&](HWND box) {
    SelectFolder(box, "C:\\");
    PressBoxButton(box, IDCANCEL);
  });
  ASSERT_NE(picker.window, nullptr) << "no folder picker came up";
  EXPECT_EQ(form.editPath.Text(), before);
  EXPECT_EQ(PathHint(form), before);
  EXPECT_FALSE(session.application.Terminated());
}

// "&OK" saves the items the groups show, picked with the mouse: the later keys
// written for the third, fourth and fifth items (WebP with PNG's key), removed for the others.
TEST(DialogOK, SavesTheItemsClicked) {
  const struct {
    bool laterKeysBefore;  // else no file
    int capture, format;
    const char* booleans;
    const char* later;
  } cases[] = {
      {false, 2, 2, "CaptureScreen=1\r\nSaveBMPFormat=0\r\n", "CaptureAllScreens=1\r\nSavePNGFormat=1\r\n"},
      {false, 2, 0, "CaptureScreen=1\r\nSaveBMPFormat=1\r\n", "CaptureAllScreens=1\r\n"},
      {true, 0, 2, "CaptureScreen=1\r\nSaveBMPFormat=0\r\n", "SavePNGFormat=1\r\n"},
      {true, 1, 0, "CaptureScreen=0\r\nSaveBMPFormat=1\r\n", ""},
      {false, 3, 1, "CaptureScreen=1\r\nSaveBMPFormat=0\r\n", "CaptureScreenUnderPointer=1\r\n"},
      {true, 3, 2, "CaptureScreen=1\r\nSaveBMPFormat=0\r\n",
       "SavePNGFormat=1\r\nCaptureScreenUnderPointer=1\r\n"},
      {false, 4, 1, "CaptureScreen=1\r\nSaveBMPFormat=0\r\n", "CaptureRegion=1\r\n"},
      {true, 4, 2, "CaptureScreen=1\r\nSaveBMPFormat=0\r\n", "SavePNGFormat=1\r\nCaptureRegion=1\r\n"},
      {false, 1, 3, "CaptureScreen=0\r\nSaveBMPFormat=0\r\n", "SavePNGFormat=1\r\nSaveWebPFormat=1\r\n"},
      {true, 2, 3, "CaptureScreen=1\r\nSaveBMPFormat=0\r\n",
       "CaptureAllScreens=1\r\nSavePNGFormat=1\r\nSaveWebPFormat=1\r\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.laterKeysBefore ? "both later keys" : "no file") + ", then items " +
                 std::to_string(c.capture) + " and " + std::to_string(c.format));
    const TempDir dir;
    const std::string ini = dir / "Quarvelin.ini";
    if (c.laterKeysBefore) {
      const std::string text = "[Quarvelin]\r\nCaptureScreen=1\r\nSaveBMPFormat=0\r\nPrefix=Screen\r\nPath=" +
                               ExecutableDirectory() + "\r\nCaptureAllScreens=1\r\nSavePNGFormat=1\r\n";
      WriteBytes(ini, std::vector<uint8_t>(text.begin(), text.end()));
    }
    DialogSession session(ini);
    ASSERT_TRUE(session.Show());
    TfrmMain& form = session.form;
    ASSERT_EQ(form.rgCapture.ItemIndex(), c.laterKeysBefore ? 2 : 1);
    ASSERT_EQ(form.rgFormat.ItemIndex(), c.laterKeysBefore ? 2 : 1);
    Click(form.rgCapture.Item(c.capture).Handle());
    Click(form.rgFormat.Item(c.format).Handle());
    ASSERT_TRUE(session.PumpUntil([&] {
      return form.rgCapture.ItemIndex() == c.capture && form.rgFormat.ItemIndex() == c.format;
    })) << "items "
        << form.rgCapture.ItemIndex() << " and " << form.rgFormat.ItemIndex();
    Click(form.btnOK.Handle());
    ASSERT_TRUE(session.PumpUntil([&] { return session.application.Terminated(); }));
    const std::vector<uint8_t> bytes = ReadBytes(ini);
    EXPECT_EQ(std::string(bytes.begin(), bytes.end()), std::string("[Quarvelin]\r\n") + c.booleans +
                                                           "Prefix=Screen\r\nPath=" + ExecutableDirectory() +
                                                           "\r\n" + c.later);
  }
}

// A settings file of the program's own: the first four keys with the folder of
// the running program, then these lines.
std::string SettingsText(const std::string& later) {
  return "[Quarvelin]\r\nCaptureScreen=0\r\nSaveBMPFormat=0\r\nPrefix=Screen\r\nPath=" +
         ExecutableDirectory() + "\r\n" + later;
}

// A click on the upper or the lower half of the delay's arrows.
void ClickArrow(TfrmMain& form, bool up) {
  RECT arrows;
  GetWindowRect(form.udDelay.Handle(), &arrows);
  const LONG quarter = (arrows.bottom - arrows.top) / 4;
  ClickAt({(arrows.left + arrows.right) / 2, up ? arrows.top + quarter : arrows.bottom - 1 - quarter});
}

// The later options show as the file holds them, change with the mouse (the
// check boxes, the delay's arrows, which stop at 0 and 30), and "&OK" saves
// what they show: a file whose choices are not changed is left as it was, byte
// for byte, also when it holds none of the later keys.
TEST(DialogOK, ShowsTheOptionsStoredAndSavesThemAsClicked) {
  const char* const every = "NameByDateTime=1\r\nDelaySeconds=12\r\nBeep=0\r\n";
  const struct {
    const char* stored;  // after Path
    bool byDateTime, beep;
    const char* delay;              // as shown
    bool tickByDateTime, tickBeep;  // clicked
    int arrowClicks;                // up when above 0, down when below
    const char* saved;              // after Path
  } cases[] = {
      {"", false, true, "0", false, false, 0, ""},
      {every, true, false, "12", false, false, 0, every},
      {"", false, true, "0", true, true, 3, "NameByDateTime=1\r\nDelaySeconds=3\r\nBeep=0\r\n"},
      {every, true, false, "12", true, true, -12, ""},
      {"DelaySeconds=29\r\n", false, true, "29", false, false, 3, "DelaySeconds=30\r\n"},
      {"Beep=0\r\nDelaySeconds=1\r\n", false, false, "1", false, false, -2, "Beep=0\r\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string("stored ") + c.stored + ", " + std::to_string(c.arrowClicks) + " clicks");
    const TempDir dir;
    const std::string ini = dir / "Quarvelin.ini";
    const std::string before = SettingsText(c.stored);
    WriteBytes(ini, std::vector<uint8_t>(before.begin(), before.end()));
    DialogSession session(ini);
    ASSERT_TRUE(session.Show());
    TfrmMain& form = session.form;
    EXPECT_EQ(form.cbNameByDateTime.Checked(), c.byDateTime);
    EXPECT_EQ(form.cbBeep.Checked(), c.beep);
    EXPECT_EQ(form.editDelay.Text(), c.delay);

    if (c.tickByDateTime) Click(form.cbNameByDateTime.Handle());
    if (c.tickBeep) Click(form.cbBeep.Handle());
    for (int i = 0; i < std::abs(c.arrowClicks); ++i) {
      ClickArrow(form, c.arrowClicks > 0);
      session.Settle();
    }
    ASSERT_TRUE(session.PumpUntil([&] {
      return form.cbNameByDateTime.Checked() == (c.byDateTime != c.tickByDateTime) &&
             form.cbBeep.Checked() == (c.beep != c.tickBeep);
    }));
    Click(form.btnOK.Handle());
    ASSERT_TRUE(session.PumpUntil([&] { return session.application.Terminated(); }));
    const std::vector<uint8_t> bytes = ReadBytes(ini);
    EXPECT_EQ(std::string(bytes.begin(), bytes.end()), SettingsText(c.saved));
  }
}

// What another program puts into the delay box (WM_SETTEXT, as a paste does):
// a number past 0 to 30 shows as the nearest end at once; text that is no number
// stays while the box has it, and is no delay, shown as 0, once "&OK" takes it.
TEST(DialogOK, TheDelayBoxTakesTextPutIntoItWithinZeroToThirty) {
  const struct {
    const char* put;
    const char* shown;  // at once
    const char* taken;  // shown when saved
    const char* saved;  // after Path
  } cases[] = {
      {"7", "7", "7", "DelaySeconds=7\r\n"},
      {"30", "30", "30", "DelaySeconds=30\r\n"},
      {"31", "30", "30", "DelaySeconds=30\r\n"},
      {"123", "30", "30", "DelaySeconds=30\r\n"},
      {"99999999999", "30", "30", "DelaySeconds=30\r\n"},
      {"-5", "0", "0", ""},
      {"007", "007", "7", "DelaySeconds=7\r\n"},
      {" 8 ", " 8 ", "8", "DelaySeconds=8\r\n"},
      {"abc", "abc", "0", ""},
      {"0x1E", "0x1E", "0", ""},
      {"", "", "0", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string("\"") + c.put + "\"");
    const TempDir dir;
    const std::string ini = dir / "Quarvelin.ini";
    DialogSession session(ini);
    ASSERT_TRUE(session.Show());
    TfrmMain& form = session.form;
    SendMessageW(form.editDelay.Handle(), WM_SETTEXT, 0, reinterpret_cast<LPARAM>(Utf8ToWide(c.put).c_str()));
    EXPECT_EQ(form.editDelay.Text(), c.shown);
    PostMessageW(form.Handle(), WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED),
                 reinterpret_cast<LPARAM>(form.btnOK.Handle()));
    ASSERT_TRUE(session.PumpUntil([&] { return session.application.Terminated(); }));
    EXPECT_EQ(form.editDelay.Text(), c.taken);
    const std::vector<uint8_t> bytes = ReadBytes(ini);
    EXPECT_EQ(std::string(bytes.begin(), bytes.end()), SettingsText(c.saved));
  }
}

TEST(DialogSaveFailure, AWriteProtectedSettingsFileIsReportedAndTheDialogStaysOpen) {
  if (ReadOnlyDir().empty()) GTEST_SKIP() << "no read-only mount";
  const std::string ini = ReadOnlyDir() + "Quarvelin.ini";
  const std::vector<uint8_t> stored = ReadBytes(ini);
  DialogSession session(ini);
  ASSERT_TRUE(session.Show());
  TfrmMain& form = session.form;
  ASSERT_EQ(form.editPrefix.Text(), "Kept");  // read from that file

  session.Press(VK_UP);
  ASSERT_TRUE(session.TabTo(form.editPrefix.Handle())) << "focus on " << session.FocusName();
  session.Type("Mine");
  ModalBoxWatcher watcher(GetCurrentThreadId(), form.Handle(), [](HWND box) { PressBoxButton(box, IDOK); });
  session.Press(VK_RETURN);
  ASSERT_TRUE(session.PumpUntil([&] { return watcher.Finished(); }, 30000));

  const ModalBox& report = watcher.Seen();
  ASSERT_NE(report.window, nullptr) << "no error report came up";
  EXPECT_FALSE(watcher.Rescued());
  EXPECT_EQ(report.caption, L"Quarvelin v3");
  EXPECT_EQ(report.messageText, Utf8ToWide(ini) + L" に書き込めません.");
  EXPECT_EQ(report.owner, session.application.Handle());
  EXPECT_FALSE(report.ownerFormEnabled);

  session.Settle();
  EXPECT_FALSE(session.application.Terminated());
  EXPECT_TRUE(form.Visible());
  EXPECT_TRUE(IsWindowEnabled(form.Handle()));
  EXPECT_EQ(GetActiveWindow(), form.Handle());
  EXPECT_EQ(form.rgCapture.ItemIndex(), 0);
  EXPECT_EQ(form.editPrefix.Text(), "Mine");
  EXPECT_EQ(ReadBytes(ini), stored);
}

// The running program's shortcut on the desktop, removed before and after.
class DesktopShortcut {
 public:
  DesktopShortcut() {
    const std::string executable = RunningExecutable();
    const size_t slash = executable.rfind('\\');
    name_ = executable.substr(slash + 1, executable.rfind('.') - slash - 1) + ".lnk";
    char desktop[MAX_PATH] = {};
    SHGetSpecialFolderPathA(nullptr, desktop, CSIDL_DESKTOPDIRECTORY, FALSE);
    desktop_ = desktop;
    DeleteFileA(Path().c_str());
  }
  ~DesktopShortcut() { DeleteFileA(Path().c_str()); }
  DesktopShortcut(const DesktopShortcut&) = delete;
  DesktopShortcut& operator=(const DesktopShortcut&) = delete;

  const std::string& Name() const { return name_; }
  std::string Path() const { return desktop_ + "\\" + name_; }
  // The links whose names begin with the program's: tests running at the same
  // time write and remove links of their own on the same desktop.
  std::set<std::string> LinksOnDesktop() const {
    const std::string stem = name_.substr(0, name_.size() - 4);
    std::set<std::string> links;
    for (const std::string& name : ListFolder(desktop_))
      if (name.size() > 4 && name.compare(0, stem.size(), stem) == 0 &&
          lstrcmpiA(name.c_str() + name.size() - 4, ".lnk") == 0)
        links.insert(name);
    return links;
  }

 private:
  std::string name_;
  std::string desktop_;
};

TEST_F(DialogActions, EnterOnCreateShortcutWritesOneShortcutEachTimeAndKeepsTheDialogOpen) {
  DesktopShortcut shortcut;
  std::set<std::string> expectedLinks = shortcut.LinksOnDesktop();
  expectedLinks.insert(shortcut.Name());
  ASSERT_TRUE(session.TabTo(form.btnShortcut.Handle())) << "focus on " << session.FocusName();

  session.Press(VK_RETURN);
  ASSERT_TRUE(session.PumpUntil([&] { return PathExists(shortcut.Path()); })) << shortcut.Path();
  // Spoil the first file: the second press must write it anew.
  WriteBytes(shortcut.Path(), {'o', 'l', 'd'});
  session.Press(VK_RETURN);
  ASSERT_TRUE(session.PumpUntil([&] { return ReadBytes(shortcut.Path()).size() > 3; }));

  EXPECT_EQ(shortcut.LinksOnDesktop(), expectedLinks);
  const std::string executable = RunningExecutable();
  EXPECT_EQ(ReadLink(shortcut.Path()), (LinkContents{"Quarvelin v3", executable, ExecutableDirectory(), "/s",
                                                     0x372, SW_SHOWNORMAL, executable, 0}));
  EXPECT_FALSE(session.application.Terminated());
  EXPECT_TRUE(form.Visible());
  EXPECT_FALSE(PathExists(ini));
}

// Another program's hold on a hot key, as RegisterHotKey makes one, and as the
// shell makes one for each shortcut on the desktop: on a thread of its own.
class HotKeyHolder {
 public:
  HotKeyHolder(UINT modifiers, UINT key)
      : thread_([this, modifiers, key] {
          held_ = RegisterHotKey(nullptr, 1, modifiers, key) != FALSE;
          ready_ = true;
          while (!done_) Sleep(5);
          if (held_) UnregisterHotKey(nullptr, 1);
        }) {
    while (!ready_) Sleep(1);
  }
  ~HotKeyHolder() {
    done_ = true;
    thread_.join();
  }
  HotKeyHolder(const HotKeyHolder&) = delete;
  HotKeyHolder& operator=(const HotKeyHolder&) = delete;
  bool Held() const { return held_; }

 private:
  std::atomic<bool> held_{false}, ready_{false}, done_{false};
  std::thread thread_;
};

FILETIME WrittenAt(const std::string& path) {
  WIN32_FILE_ATTRIBUTE_DATA data = {};
  GetFileAttributesExA(path.c_str(), GetFileExInfoStandard, &data);
  return data.ftLastWriteTime;
}

// Presses "Cr&eate Shortcut" and answers an error report with OK; the report
// that came, if any.
ModalBox PressCreateShortcut(DialogSession& session, const DesktopShortcut& shortcut) {
  TfrmMain& form = session.form;
  const FILETIME before = WrittenAt(shortcut.Path());
  ModalBoxWatcher watcher(
      GetCurrentThreadId(), form.Handle(), [](HWND box) { PressBoxButton(box, IDOK); }, 3000);
  EXPECT_TRUE(session.TabTo(form.btnShortcut.Handle())) << "focus on " << session.FocusName();
  session.Press(VK_RETURN);
  EXPECT_TRUE(session.PumpUntil([&] { return watcher.Finished(); }, 30000));
  const FILETIME after = WrittenAt(shortcut.Path());
  EXPECT_NE(CompareFileTime(&before, &after), 0) << "no shortcut written";
  EXPECT_FALSE(watcher.Rescued());
  return watcher.Seen();
}

class DialogShortcutKey : public DialogActions {
 protected:
  // Types the key into the hot key control. A key some thread holds never
  // reaches a window: type it before it is held.
  void TypeKey(WORD key, unsigned modifiers, WORD shown) {
    ASSERT_TRUE(session.TabTo(form.hkHotKey.Handle())) << "focus on " << session.FocusName();
    session.Press(key, modifiers);
    EXPECT_TRUE(session.PumpUntil([&] { return HotKeyShown(form) == shown; }))
        << std::hex << HotKeyShown(form);
  }

  ModalBox CreateShortcut() { return PressCreateShortcut(session, shortcut); }

  DesktopShortcut shortcut;
};

const WORD kCtrlAltP = MAKEWORD('P', HOTKEYF_CONTROL | HOTKEYF_ALT);

// "Cr&eate Shortcut" writes the key of the hot key control into the shortcut.
TEST_F(DialogShortcutKey, TheShortcutCarriesTheChosenKey) {
  TypeKey('P', 0, kCtrlAltP);
  const ModalBox report = CreateShortcut();
  EXPECT_EQ(report.window, nullptr) << "a report came: " << WideToUtf8(report.messageText);
  EXPECT_EQ(ReadLink(shortcut.Path()).hotKey, kCtrlAltP);
  EXPECT_FALSE(PathExists(ini));
}

// A key another program holds is reported, by name, in the standard error
// report; the shortcut is written all the same and the dialog stays open.
TEST_F(DialogShortcutKey, AKeyAnotherProgramHoldsIsReportedAndTheShortcutWritten) {
  TypeKey('P', 0, kCtrlAltP);
  HotKeyHolder other(MOD_CONTROL | MOD_ALT, 'P');
  ASSERT_TRUE(other.Held());
  const ModalBox report = CreateShortcut();
  ASSERT_NE(report.window, nullptr) << "no report came";
  EXPECT_EQ(report.caption, L"Quarvelin v3");
  EXPECT_EQ(report.messageText,
            L"ショートカットを作成しましたが、ホット キー Ctrl+Alt+P はほかのプログラムが使っています.");
  EXPECT_EQ(ReadLink(shortcut.Path()).hotKey, kCtrlAltP);
  session.Settle();
  EXPECT_TRUE(form.Visible());
  EXPECT_FALSE(session.application.Terminated());
}

// The shell holds the key of the program's shortcut for it: written again with
// the same key, the shortcut is no other program, and nothing is reported; a
// key that another program holds still is.
TEST_F(DialogShortcutKey, TheProgramsOwnShortcutIsNeverTheHolder) {
  TypeKey('P', 0, kCtrlAltP);
  ModalBox report = CreateShortcut();
  ASSERT_EQ(report.window, nullptr);
  {
    HotKeyHolder shell(MOD_CONTROL | MOD_ALT, 'P');  // as explorer holds the desktop shortcut's key
    ASSERT_TRUE(shell.Held());
    report = CreateShortcut();
    EXPECT_EQ(report.window, nullptr) << "a report came: " << WideToUtf8(report.messageText);
    EXPECT_EQ(ReadLink(shortcut.Path()).hotKey, kCtrlAltP);
  }
  TypeKey('Q', kCtrl | kShift, MAKEWORD('Q', HOTKEYF_CONTROL | HOTKEYF_SHIFT));
  HotKeyHolder shell(MOD_CONTROL | MOD_ALT, 'P');
  HotKeyHolder other(MOD_CONTROL | MOD_SHIFT, 'Q');
  ASSERT_TRUE(other.Held());
  report = CreateShortcut();
  ASSERT_NE(report.window, nullptr) << "no report came";
  EXPECT_EQ(report.messageText,
            L"ショートカットを作成しましたが、ホット キー Ctrl+Shift+Q はほかのプログラムが使っています.");
  EXPECT_EQ(ReadLink(shortcut.Path()).hotKey, MAKEWORD('Q', HOTKEYF_CONTROL | HOTKEYF_SHIFT));
}

// Another program may put any key into the hot key control (HKM_SETHOTKEY). It
// is taken by the rules a key typed is taken by, and the settings file read by:
// one that no one can type there (a modifier, Space, Delete, code 0xFF) is no
// key, as when typed. The shortcut, the window and the file then agree, and the
// file reads back as what the window showed.
TEST(DialogHotKeySetElsewhere, IsTakenAsTypedIntoTheShortcutTheWindowAndTheFile) {
  const BYTE ctrlAlt = HOTKEYF_CONTROL | HOTKEYF_ALT;
  const struct {
    const char* what;
    WORD set;            // by the other program
    WORD taken;          // in the shortcut and the window, and shown from the file
    const char* stored;  // after Path
  } cases[] = {
      {"Ctrl+Alt+Shift", MAKEWORD(VK_SHIFT, ctrlAlt), 0, "HotKey=None\r\n"},
      {"Space", MAKEWORD(VK_SPACE, 0), 0, "HotKey=None\r\n"},
      {"Ctrl+Alt+Delete", MAKEWORD(VK_DELETE, ctrlAlt | HOTKEYF_EXT), 0, "HotKey=None\r\n"},
      {"Ctrl+Shift+0xFF", MAKEWORD(0xFF, HOTKEYF_CONTROL | HOTKEYF_SHIFT), 0, "HotKey=None\r\n"},
      {"Ctrl+Alt with no key", MAKEWORD(0, ctrlAlt), 0, "HotKey=None\r\n"},
      {"P alone", MAKEWORD('P', 0), MAKEWORD('P', ctrlAlt), "HotKey=Ctrl+Alt+P\r\n"},
      {"Ctrl+Alt+P with flags no key carries", MAKEWORD('P', ctrlAlt | 0xF0), MAKEWORD('P', ctrlAlt),
       "HotKey=Ctrl+Alt+P\r\n"},
      {"Ctrl+Alt+Home", MAKEWORD(VK_HOME, ctrlAlt | HOTKEYF_EXT), MAKEWORD(VK_HOME, ctrlAlt | HOTKEYF_EXT),
       "HotKey=Ctrl+Alt+Home\r\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    DesktopShortcut shortcut;
    const TempDir dir;
    const std::string ini = dir / "Quarvelin.ini";
    {
      DialogSession session(ini);
      ASSERT_TRUE(session.Show());
      TfrmMain& form = session.form;
      const auto setElsewhere = [&] {
        SendMessageW(form.hkHotKey.Handle(), HKM_SETHOTKEY, c.set, 0);
        return HotKeyShown(form) == c.set;
      };

      ASSERT_TRUE(setElsewhere()) << std::hex << HotKeyShown(form);
      const ModalBox report = PressCreateShortcut(session, shortcut);
      EXPECT_EQ(report.window, nullptr) << "a report came: " << WideToUtf8(report.messageText);
      EXPECT_EQ(ReadLink(shortcut.Path()).hotKey, c.taken) << std::hex << ReadLink(shortcut.Path()).hotKey;
      EXPECT_EQ(HotKeyShown(form), c.taken) << std::hex << HotKeyShown(form);

      ASSERT_TRUE(setElsewhere()) << std::hex << HotKeyShown(form);
      Click(form.btnOK.Handle());
      ASSERT_TRUE(session.PumpUntil([&] { return session.application.Terminated(); }));
      const std::vector<uint8_t> bytes = ReadBytes(ini);
      EXPECT_EQ(std::string(bytes.begin(), bytes.end()),
                "[Quarvelin]\r\nCaptureScreen=0\r\nSaveBMPFormat=0\r\nPrefix=Screen\r\nPath=" +
                    ExecutableDirectory() + "\r\n" + c.stored);
    }
    DialogSession again(ini);
    ASSERT_TRUE(again.Show());
    EXPECT_EQ(HotKeyShown(again.form), c.taken) << std::hex << HotKeyShown(again.form);
  }
}

}  // namespace
