#include <windows.h>
// After windows.h, which it needs.
#include <commctrl.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/app/dialog_driver.h"
#include "tests/support/test_files.h"

namespace {

std::string FileText(const std::string& path) {
  std::vector<uint8_t> bytes = ReadBytes(path);
  return std::string(bytes.begin(), bytes.end());
}

class DialogKeyboard : public ::testing::Test, protected ScratchDialog {
 protected:
  void SetUp() override { ASSERT_TRUE(session.Show()) << "focus on " << session.FocusName(); }

  bool FocusReaches(HWND control) {
    return session.PumpUntil([control] { return GetFocus() == control; });
  }
};

TEST_F(DialogKeyboard, TabVisitsTheTabStopsInOrderShiftTabGoesBackBothWrap) {
  const HWND order[] = {
      form.rgCapture.Item(1).Handle(), form.rgFormat.Item(1).Handle(),  form.btnBrowse.Handle(),
      form.editPrefix.Handle(),        form.cbCopyToClipboard.Handle(), form.cbCapturePointer.Handle(),
      form.hkHotKey.Handle(),          form.btnShortcut.Handle(),       form.btnOK.Handle(),
      form.btnCancel.Handle()};
  const size_t count = sizeof order / sizeof order[0];
  ASSERT_EQ(GetFocus(), order[0]) << "first activation put the focus on " << session.FocusName();
  for (size_t i = 1; i <= count; ++i) {
    session.Press(VK_TAB);
    const HWND expected = order[i % count];
    ASSERT_TRUE(FocusReaches(expected))
        << "Tab " << i << " reached " << session.FocusName() << ", not " << session.NameOf(expected);
    if (expected == form.editPrefix.Handle()) {
      EXPECT_TRUE(WholeTextSelected(expected));
    }
  }
  for (size_t i = 1; i <= count; ++i) {
    session.Press(VK_TAB, kShift);
    const HWND expected = order[(count - i) % count];
    ASSERT_TRUE(FocusReaches(expected))
        << "Shift+Tab " << i << " reached " << session.FocusName() << ", not " << session.NameOf(expected);
  }
}

TEST_F(DialogKeyboard, ThePathBoxIsNoTabStopButTakesTheFocusWhenClicked) {
  Click(form.editPath.Handle());
  ASSERT_TRUE(FocusReaches(form.editPath.Handle())) << "focus on " << session.FocusName();
  session.Press(VK_TAB);
  EXPECT_TRUE(FocusReaches(form.btnBrowse.Handle())) << "focus on " << session.FocusName();
}

TEST_F(DialogKeyboard, ArrowKeysMoveFocusAndSelectionTogetherInsideAGroup) {
  struct Step {
    WORD key;
    unsigned modifiers;
    int capture, format;  // selected items afterwards
    bool focusInFormat;   // else in "Capture..."; always on the group's selected item
  };
  const Step steps[] = {
      {VK_UP, 0, 0, 1, false},
      {VK_DOWN, 0, 1, 1, false},
      {VK_LEFT, 0, 0, 1, false},
      {VK_RIGHT, 0, 1, 1, false},
      {VK_TAB, 0, 1, 1, true},
      {VK_LEFT, 0, 1, 0, true},
      {VK_DOWN, 0, 1, 1, true},
      {VK_UP, 0, 1, 0, true},
      // Tab reaches each group at the item selected now.
      {VK_TAB, kShift, 1, 0, false},
      {VK_TAB, 0, 1, 0, true},
      // The third item, and round the group both ways.
      {VK_DOWN, 0, 1, 1, true},
      {VK_DOWN, 0, 1, 2, true},
      {VK_DOWN, 0, 1, 0, true},
      {VK_UP, 0, 1, 2, true},
      {VK_TAB, kShift, 1, 2, false},
      {VK_RIGHT, 0, 2, 2, false},
      {VK_RIGHT, 0, 0, 2, false},
      {VK_LEFT, 0, 2, 2, false},
      {VK_UP, 0, 1, 2, false},
      {VK_DOWN, 0, 2, 2, false},
      {VK_TAB, 0, 2, 2, true},
  };
  int n = 0;
  for (const Step& step : steps) {
    SCOPED_TRACE("step " + std::to_string(++n));
    session.Press(step.key, step.modifiers);
    const TRadioGroup& group = step.focusInFormat ? form.rgFormat : form.rgCapture;
    const HWND expected = group.Item(step.focusInFormat ? step.format : step.capture).Handle();
    ASSERT_TRUE(FocusReaches(expected)) << "focus on " << session.FocusName();
    EXPECT_EQ(form.rgCapture.ItemIndex(), step.capture);
    EXPECT_EQ(form.rgFormat.ItemIndex(), step.format);
  }
}

// Enter is OK from any control, the prefix box and the hot key control too: it
// saves the choices the window shows, the prefix trimmed, and closes.
TEST(DialogEnter, SavesTheChoicesShownAndCloses) {
  const char* const unchanged = "CaptureScreen=0\r\nSaveBMPFormat=0\r\nPrefix=Screen\r\n";
  const struct {
    const char* what;
    WORD arrow;               // pressed in each group first; 0 for none
    const char* prefix;       // typed over the prefix; nullptr for none
    bool toTheOptions;        // then on to the options, Enter pressed in the hot key control
    bool clipboard, pointer;  // ticked there
    WORD key;                 // typed into the hot key control; 0 for none
    const char* stored;       // up to Path
    const char* later;        // after Path
  } cases[] = {
      {"the prefix, trimmed", 0, "  Shot  ", false, false, false, 0,
       "CaptureScreen=0\r\nSaveBMPFormat=0\r\nPrefix=Shot\r\n", ""},
      {"the first items", VK_UP, "Shot", false, false, false, 0,
       "CaptureScreen=1\r\nSaveBMPFormat=1\r\nPrefix=Shot\r\n", ""},
      {"the third items", VK_DOWN, "Shot", false, false, false, 0,
       "CaptureScreen=1\r\nSaveBMPFormat=0\r\nPrefix=Shot\r\n", "CaptureAllScreens=1\r\nSavePNGFormat=1\r\n"},
      {"no option chosen", 0, nullptr, true, false, false, 0, unchanged, ""},
      {"the clipboard", 0, nullptr, true, true, false, 0, unchanged, "CopyToClipboard=1\r\n"},
      {"the pointer and a key", 0, nullptr, true, false, true, 'P', unchanged,
       "CapturePointer=1\r\nHotKey=Ctrl+Alt+P\r\n"},
      {"both, no key", 0, nullptr, true, true, true, VK_SPACE, unchanged,
       "CopyToClipboard=1\r\nCapturePointer=1\r\nHotKey=None\r\n"},
      {"everything", VK_DOWN, "Shot", true, true, false, VK_F5,
       "CaptureScreen=1\r\nSaveBMPFormat=0\r\nPrefix=Shot\r\n",
       "CaptureAllScreens=1\r\nSavePNGFormat=1\r\nCopyToClipboard=1\r\nHotKey=F5\r\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    ScratchDialog run;
    DialogSession& session = run.session;
    ASSERT_TRUE(session.Show());
    TfrmMain& form = run.form;
    if (c.arrow) {
      session.Press(c.arrow);
      session.Press(VK_TAB);
      session.Press(c.arrow);
    }
    if (c.prefix) {
      ASSERT_TRUE(session.TabTo(form.editPrefix.Handle())) << "focus on " << session.FocusName();
      session.Type(c.prefix);  // over the selected text
      ASSERT_EQ(form.editPrefix.Text(), c.prefix);
    }
    if (c.toTheOptions) {
      ASSERT_TRUE(session.TabTo(form.cbCopyToClipboard.Handle())) << "focus on " << session.FocusName();
      if (c.clipboard) session.Press(VK_SPACE);
      session.Press(VK_RIGHT);
      if (c.pointer) session.Press(VK_SPACE);
      ASSERT_TRUE(session.TabTo(form.hkHotKey.Handle())) << "focus on " << session.FocusName();
      if (c.key) session.Press(c.key);
    }
    session.Press(VK_RETURN);

    ASSERT_TRUE(session.PumpUntil([&] { return session.application.Terminated(); }));
    EXPECT_FALSE(form.Visible());
    EXPECT_EQ(FileText(run.ini),
              std::string("[Quarvelin]\r\n") + c.stored + "Path=" + ExecutableDirectory() + "\r\n" + c.later);
  }
}

// Esc is Cancel from any control, the hot key control too: whatever was
// changed, nothing is stored.
TEST(DialogEsc, StoresNothingAndCloses) {
  const struct {
    const char* what;
    void (*change)(DialogSession&);
  } cases[] = {
      {"every choice changed, from the prefix box",
       [](DialogSession& s) {
         // To the third items, whose keys a save would add.
         s.Press(VK_DOWN);
         s.Press(VK_TAB);
         s.Press(VK_DOWN);
         EXPECT_TRUE(s.TabTo(s.form.editPrefix.Handle()));
         s.Type("Other");
         EXPECT_EQ(s.form.rgCapture.ItemIndex(), 2);
         EXPECT_EQ(s.form.rgFormat.ItemIndex(), 2);
         EXPECT_EQ(s.form.editPrefix.Text(), "Other");
       }},
      {"the clipboard and a key, from the hot key control",
       [](DialogSession& s) {
         EXPECT_TRUE(s.TabTo(s.form.cbCopyToClipboard.Handle()));
         s.Press(VK_SPACE);
         EXPECT_TRUE(s.TabTo(s.form.hkHotKey.Handle()));
         s.Press('P');
         EXPECT_TRUE(s.PumpUntil(
             [&] { return HotKeyShown(s.form) == MAKEWORD('P', HOTKEYF_CONTROL | HOTKEYF_ALT); }));
       }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    ScratchDialog run;
    ASSERT_TRUE(run.session.Show());
    c.change(run.session);
    run.session.Press(VK_ESCAPE);
    ASSERT_TRUE(run.session.PumpUntil([&] { return run.session.application.Terminated(); }));
    EXPECT_FALSE(run.form.Visible());
    EXPECT_FALSE(PathExists(run.ini));
  }
}

TEST(DialogAccelerators, LettersActOnTheirControlUnlessTheFocusTakesText) {
  using ControlOf = HWND (*)(TfrmMain&);
  const ControlOf browse = [](TfrmMain& f) { return f.btnBrowse.Handle(); };
  const ControlOf prefix = [](TfrmMain& f) { return f.editPrefix.Handle(); };
  const ControlOf window = [](TfrmMain& f) { return f.rgCapture.Item(1).Handle(); };
  const ControlOf screen = [](TfrmMain& f) { return f.rgCapture.Item(0).Handle(); };
  const ControlOf bmp = [](TfrmMain& f) { return f.rgFormat.Item(0).Handle(); };
  const ControlOf allScreens = [](TfrmMain& f) { return f.rgCapture.Item(2).Handle(); };
  const ControlOf png = [](TfrmMain& f) { return f.rgFormat.Item(2).Handle(); };
  const ControlOf ok = [](TfrmMain& f) { return f.btnOK.Handle(); };
  const ControlOf clipboard = [](TfrmMain& f) { return f.cbCopyToClipboard.Handle(); };
  const ControlOf pointer = [](TfrmMain& f) { return f.cbCapturePointer.Handle(); };
  const ControlOf hotKey = [](TfrmMain& f) { return f.hkHotKey.Handle(); };
  const struct {
    const char* name;
    ControlOf from;
    WORD key;
    unsigned modifiers;
    ControlOf focus;  // afterwards
    int capture, format;
    const char* prefix;
    bool clipboard, pointer;  // a check box is ticked by its letter
  } cases[] = {
      {"Alt+B on a button", browse, 'B', kAlt, bmp, 1, 0, "Screen", false, false},
      {"B on a button", browse, 'B', 0, bmp, 1, 0, "Screen", false, false},
      {"B in the prefix box", prefix, 'B', 0, prefix, 1, 1, "b", false, false},
      {"Alt+S in the prefix box", prefix, 'S', kAlt, screen, 0, 1, "Screen", false, false},
      {"S on a radio item", window, 'S', 0, screen, 0, 1, "Screen", false, false},
      {"Alt+F on a radio item", window, 'F', kAlt, prefix, 1, 1, "Screen", false, false},
      {"Alt+A on a button", ok, 'A', kAlt, allScreens, 2, 1, "Screen", false, false},
      {"A on a radio item", window, 'A', 0, allScreens, 2, 1, "Screen", false, false},
      {"Alt+A in the prefix box", prefix, 'A', kAlt, allScreens, 2, 1, "Screen", false, false},
      {"A in the prefix box", prefix, 'A', 0, prefix, 1, 1, "a", false, false},
      {"Alt+P on a radio item", window, 'P', kAlt, png, 1, 2, "Screen", false, false},
      {"P on a button", browse, 'P', 0, png, 1, 2, "Screen", false, false},
      {"Alt+P in the prefix box", prefix, 'P', kAlt, png, 1, 2, "Screen", false, false},
      {"P in the prefix box", prefix, 'P', 0, prefix, 1, 1, "p", false, false},
      {"Alt+L on a button", ok, 'L', kAlt, clipboard, 1, 1, "Screen", true, false},
      {"L on a radio item", window, 'L', 0, clipboard, 1, 1, "Screen", true, false},
      {"Alt+I in the prefix box", prefix, 'I', kAlt, pointer, 1, 1, "Screen", false, true},
      {"I on a button", ok, 'I', 0, pointer, 1, 1, "Screen", false, true},
      {"Alt+K on a radio item: the hot key's label", window, 'K', kAlt, hotKey, 1, 1, "Screen", false, false},
      {"K on a button", ok, 'K', 0, hotKey, 1, 1, "Screen", false, false},
      {"L in the prefix box", prefix, 'L', 0, prefix, 1, 1, "l", false, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ScratchDialog run;
    DialogSession& session = run.session;
    ASSERT_TRUE(session.Show());
    TfrmMain& form = run.form;
    ASSERT_TRUE(session.TabTo(c.from(form))) << "focus on " << session.FocusName();

    session.Press(c.key, c.modifiers);
    EXPECT_TRUE(session.PumpUntil([&] { return GetFocus() == c.focus(form); }))
        << "focus on " << session.FocusName();
    EXPECT_EQ(form.rgCapture.ItemIndex(), c.capture);
    EXPECT_EQ(form.rgFormat.ItemIndex(), c.format);
    EXPECT_EQ(form.editPrefix.Text(), c.prefix);
    EXPECT_EQ(form.cbCopyToClipboard.Checked(), c.clipboard);
    EXPECT_EQ(form.cbCapturePointer.Checked(), c.pointer);
    if (c.focus == prefix && c.from != prefix) {
      EXPECT_TRUE(WholeTextSelected(form.editPrefix.Handle()));
    }
    EXPECT_FALSE(session.application.Terminated());
  }
}

// A point of the form's close box, found by asking the form what lies where.
POINT CloseBoxCentre(HWND form) {
  RECT frame;
  GetWindowRect(form, &frame);
  RECT box = {frame.right, frame.bottom, frame.left, frame.top};
  for (int y = frame.top; y < frame.top + 48; ++y)
    for (int x = frame.right - 64; x < frame.right; ++x)
      if (SendMessageW(form, WM_NCHITTEST, 0, MAKELPARAM(x, y)) == HTCLOSE) {
        box = {std::min<LONG>(box.left, x), std::min<LONG>(box.top, y), std::max<LONG>(box.right, x),
               std::max<LONG>(box.bottom, y)};
      }
  return {(box.left + box.right) / 2, (box.top + box.bottom) / 2};
}

TEST(DialogClose, EveryWayOfClosingEndsTheRunWithoutSaving) {
  const struct {
    const char* name;
    void (*close)(DialogSession&);
  } cases[] = {
      {"a click on the close box", [](DialogSession& s) { ClickAt(CloseBoxCentre(s.form.Handle())); }},
      {"the close command",
       [](DialogSession& s) { PostMessageW(s.form.Handle(), WM_SYSCOMMAND, SC_CLOSE, 0); }},
      {"WM_CLOSE", [](DialogSession& s) { PostMessageW(s.form.Handle(), WM_CLOSE, 0, 0); }},
      {"Alt+F4", [](DialogSession&) { PressKey(VK_F4, kAlt); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ScratchDialog run;
    ASSERT_TRUE(run.session.Show());
    run.session.Press(VK_UP);
    c.close(run.session);
    EXPECT_TRUE(run.session.PumpUntil([&] { return run.session.application.Terminated(); }));
    EXPECT_FALSE(run.form.Visible());
    EXPECT_FALSE(PathExists(run.ini));
  }
}

// The two check boxes are one group for the arrow keys, as the items of a
// radio group are, but an arrow only moves the focus; Space ticks the box.
TEST_F(DialogKeyboard, ArrowsMoveBetweenTheCheckBoxesAndSpaceTicksThem) {
  const HWND clipboard = form.cbCopyToClipboard.Handle(), pointer = form.cbCapturePointer.Handle();
  ASSERT_TRUE(session.TabTo(clipboard)) << "focus on " << session.FocusName();
  const struct {
    WORD key;
    HWND focus;
    bool clipboard, pointer;
  } steps[] = {
      {VK_RIGHT, pointer, false, false}, {VK_RIGHT, clipboard, false, false},
      {VK_DOWN, pointer, false, false},  {VK_SPACE, pointer, false, true},
      {VK_UP, clipboard, false, true},   {VK_SPACE, clipboard, true, true},
      {VK_LEFT, pointer, true, true},    {VK_SPACE, pointer, true, false},
  };
  int n = 0;
  for (const auto& step : steps) {
    SCOPED_TRACE("step " + std::to_string(++n));
    session.Press(step.key);
    ASSERT_TRUE(FocusReaches(step.focus)) << "focus on " << session.FocusName();
    EXPECT_EQ(form.cbCopyToClipboard.Checked(), step.clipboard);
    EXPECT_EQ(form.cbCapturePointer.Checked(), step.pointer);
  }
}

// What is typed into the hot key control becomes the key, by the rules of the
// shortcut Properties page of Windows: a key alone, or with one modifier, gets
// Ctrl+Alt; two modifiers stand, and so does a function key; Space and
// Backspace clear it to no key.
TEST_F(DialogKeyboard, TheHotKeyIsWhatIsTypedByTheShortcutPagesRules) {
  ASSERT_TRUE(session.TabTo(form.hkHotKey.Handle())) << "focus on " << session.FocusName();
  const WORD ctrlAlt = HOTKEYF_CONTROL | HOTKEYF_ALT;
  const struct {
    const char* typed;
    WORD key;
    unsigned modifiers;
    WORD shown;
  } cases[] = {
      {"P", 'P', 0, MAKEWORD('P', ctrlAlt)},
      {"Shift+P", 'P', kShift, MAKEWORD('P', ctrlAlt | HOTKEYF_SHIFT)},
      {"Ctrl+P", 'P', kCtrl, MAKEWORD('P', ctrlAlt)},
      {"Alt+Z", 'Z', kAlt, MAKEWORD('Z', ctrlAlt)},
      {"Ctrl+Shift+Q", 'Q', kCtrl | kShift, MAKEWORD('Q', HOTKEYF_CONTROL | HOTKEYF_SHIFT)},
      {"Ctrl+Alt+7", '7', kCtrl | kAlt, MAKEWORD('7', ctrlAlt)},
      {"F5", VK_F5, 0, MAKEWORD(VK_F5, 0)},
      {"Ctrl+F9", VK_F9, kCtrl, MAKEWORD(VK_F9, HOTKEYF_CONTROL)},
      {"Space", VK_SPACE, 0, 0},
      {"Ctrl+Shift+F3", VK_F3, kCtrl | kShift, MAKEWORD(VK_F3, HOTKEYF_CONTROL | HOTKEYF_SHIFT)},
      {"Backspace", VK_BACK, 0, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.typed);
    session.Press(c.key, c.modifiers);
    EXPECT_TRUE(session.PumpUntil([&] { return HotKeyShown(form) == c.shown; }))
        << std::hex << HotKeyShown(form);
    EXPECT_EQ(GetFocus(), form.hkHotKey.Handle()) << "focus on " << session.FocusName();
  }
  EXPECT_FALSE(session.application.Terminated());
}

}  // namespace
