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
  const HWND order[] = {form.rgCapture.Item(1).Handle(),
                        form.rgFormat.Item(1).Handle(),
                        form.btnBrowse.Handle(),
                        form.editPrefix.Handle(),
                        form.cbNameByDateTime.Handle(),
                        form.cbCopyToClipboard.Handle(),
                        form.cbCopyPath.Handle(),
                        form.cbCapturePointer.Handle(),
                        form.cbBeep.Handle(),
                        form.hkHotKey.Handle(),
                        form.editDelay.Handle(),
                        form.btnShortcut.Handle(),
                        form.btnOK.Handle(),
                        form.btnCancel.Handle()};
  const size_t count = sizeof order / sizeof order[0];
  ASSERT_EQ(GetFocus(), order[0]) << "first activation put the focus on " << session.FocusName();
  for (size_t i = 1; i <= count; ++i) {
    session.Press(VK_TAB);
    const HWND expected = order[i % count];
    ASSERT_TRUE(FocusReaches(expected))
        << "Tab " << i << " reached " << session.FocusName() << ", not " << session.NameOf(expected);
    if (expected == form.editPrefix.Handle() || expected == form.editDelay.Handle()) {
      EXPECT_TRUE(WholeTextSelected(expected)) << session.NameOf(expected);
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
      // The third and fourth items, and round the group both ways.
      {VK_DOWN, 0, 1, 1, true},
      {VK_DOWN, 0, 1, 2, true},
      {VK_DOWN, 0, 1, 3, true},
      {VK_DOWN, 0, 1, 0, true},
      {VK_UP, 0, 1, 3, true},
      {VK_UP, 0, 1, 2, true},
      // "Capture..." has a fourth and a fifth item, then round to the first.
      {VK_TAB, kShift, 1, 2, false},
      {VK_RIGHT, 0, 2, 2, false},
      {VK_RIGHT, 0, 3, 2, false},
      {VK_DOWN, 0, 4, 2, false},
      {VK_DOWN, 0, 0, 2, false},
      {VK_LEFT, 0, 4, 2, false},
      {VK_UP, 0, 3, 2, false},
      {VK_DOWN, 0, 4, 2, false},
      {VK_TAB, 0, 4, 2, true},
      {VK_TAB, kShift, 4, 2, false},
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

// Enter is OK from any control, the prefix box, the hot key control and the
// delay box too: it saves the choices the window shows, the prefix trimmed, and
// closes.
TEST(DialogEnter, SavesTheChoicesShownAndCloses) {
  const char* const unchanged = "CaptureScreen=0\r\nSaveBMPFormat=0\r\nPrefix=Screen\r\n";
  const struct {
    const char* what;
    WORD arrow;                   // pressed in each group first; 0 for none
    const char* prefix;           // typed over the prefix; nullptr for none
    bool toTheOptions;            // then on to the options, Enter pressed in the hot key control
    bool clipboard, pointer;      // ticked there
    WORD key;                     // typed into the hot key control; 0 for none
    const char* stored;           // up to Path
    const char* later;            // after Path
    int arrows = 1;               // how often the arrow is pressed in each group
    bool byDateTime = false;      // ticked, after the prefix
    bool quiet = false;           // the beep's box unticked, in the options
    const char* delay = nullptr;  // typed over the delay, Enter pressed in its box
    bool path = false;            // the path's box ticked, in the options
  } cases[] = {
      {"the prefix, trimmed", 0, "  Shot  ", false, false, false, 0,
       "CaptureScreen=0\r\nSaveBMPFormat=0\r\nPrefix=Shot\r\n", ""},
      {"the first items", VK_UP, "Shot", false, false, false, 0,
       "CaptureScreen=1\r\nSaveBMPFormat=1\r\nPrefix=Shot\r\n", ""},
      {"the third items", VK_DOWN, "Shot", false, false, false, 0,
       "CaptureScreen=1\r\nSaveBMPFormat=0\r\nPrefix=Shot\r\n", "CaptureAllScreens=1\r\nSavePNGFormat=1\r\n"},
      {"no option chosen", 0, nullptr, true, false, false, 0, unchanged, ""},
      {"the clipboard", 0, nullptr, true, true, false, 0, unchanged, "CopyToClipboard=1\r\n"},
      {"the path", 0, nullptr, true, false, false, 0, unchanged, "CopyPath=1\r\n", 1, false, false, nullptr,
       true},
      {"the picture and the path", 0, nullptr, true, true, false, 0, unchanged,
       "CopyToClipboard=1\r\nCopyPath=1\r\n", 1, false, false, nullptr, true},
      {"the pointer and a key", 0, nullptr, true, false, true, 'P', unchanged,
       "CapturePointer=1\r\nHotKey=Ctrl+Alt+P\r\n"},
      {"both, no key", 0, nullptr, true, true, true, VK_SPACE, unchanged,
       "CopyToClipboard=1\r\nCapturePointer=1\r\nHotKey=None\r\n"},
      {"everything", VK_DOWN, "Shot", true, true, false, VK_F5,
       "CaptureScreen=1\r\nSaveBMPFormat=0\r\nPrefix=Shot\r\n",
       "CaptureAllScreens=1\r\nSavePNGFormat=1\r\nCopyToClipboard=1\r\nHotKey=F5\r\n"},
      // Up twice: round to the last items, the region and WebP.
      {"the region as WebP", VK_UP, nullptr, false, false, false, 0,
       "CaptureScreen=1\r\nSaveBMPFormat=0\r\nPrefix=Screen\r\n",
       "SavePNGFormat=1\r\nCaptureRegion=1\r\nSaveWebPFormat=1\r\n", 2},
      // Down twice: the fourth item of each group.
      {"the screen under the pointer as WebP", VK_DOWN, nullptr, false, false, false, 0,
       "CaptureScreen=1\r\nSaveBMPFormat=0\r\nPrefix=Screen\r\n",
       "SavePNGFormat=1\r\nCaptureScreenUnderPointer=1\r\nSaveWebPFormat=1\r\n", 2},
      {"names by date and time", 0, nullptr, false, false, false, 0, unchanged, "NameByDateTime=1\r\n", 1,
       true},
      {"no beep", 0, nullptr, true, false, false, 0, unchanged, "Beep=0\r\n", 1, false, true},
      {"a delay", 0, nullptr, true, false, false, 0, unchanged, "DelaySeconds=12\r\n", 1, false, false, "12"},
      {"a delay typed past 30", 0, nullptr, true, false, false, 0, unchanged, "DelaySeconds=30\r\n", 1, false,
       false, "99"},
      {"the delay emptied", 0, nullptr, true, false, false, 0, unchanged, "", 1, false, false, ""},
      {"the options, new and old", VK_UP, "Shot", true, true, false, 'Q',
       "CaptureScreen=1\r\nSaveBMPFormat=1\r\nPrefix=Shot\r\n",
       "CopyToClipboard=1\r\nHotKey=Ctrl+Alt+Q\r\nNameByDateTime=1\r\nDelaySeconds=30\r\nBeep=0\r\n", 1, true,
       true, "30"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    ScratchDialog run;
    DialogSession& session = run.session;
    ASSERT_TRUE(session.Show());
    TfrmMain& form = run.form;
    if (c.arrow) {
      for (int i = 0; i < c.arrows; ++i) session.Press(c.arrow);
      session.Press(VK_TAB);
      for (int i = 0; i < c.arrows; ++i) session.Press(c.arrow);
    }
    if (c.prefix) {
      ASSERT_TRUE(session.TabTo(form.editPrefix.Handle())) << "focus on " << session.FocusName();
      session.Type(c.prefix);  // over the selected text
      ASSERT_EQ(form.editPrefix.Text(), c.prefix);
    }
    if (c.byDateTime) {
      ASSERT_TRUE(session.TabTo(form.cbNameByDateTime.Handle())) << "focus on " << session.FocusName();
      session.Press(VK_SPACE);
    }
    if (c.toTheOptions) {
      ASSERT_TRUE(session.TabTo(form.cbCopyToClipboard.Handle())) << "focus on " << session.FocusName();
      if (c.clipboard) session.Press(VK_SPACE);
      session.Press(VK_RIGHT);
      if (c.path) session.Press(VK_SPACE);
      session.Press(VK_RIGHT);
      if (c.pointer) session.Press(VK_SPACE);
      session.Press(VK_RIGHT);
      if (c.quiet) session.Press(VK_SPACE);
      ASSERT_TRUE(session.TabTo(form.hkHotKey.Handle())) << "focus on " << session.FocusName();
      if (c.key) session.Press(c.key);
    }
    if (c.delay) {
      ASSERT_TRUE(session.TabTo(form.editDelay.Handle())) << "focus on " << session.FocusName();
      session.Press(VK_BACK);  // the whole text, selected
      session.Type(c.delay);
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
      {"the later choices, from the delay box",
       [](DialogSession& s) {
         s.Press(VK_UP);
         s.Press(VK_UP);
         EXPECT_TRUE(s.TabTo(s.form.cbNameByDateTime.Handle()));
         s.Press(VK_SPACE);
         EXPECT_TRUE(s.TabTo(s.form.cbBeep.Handle()));
         s.Press(VK_SPACE);
         EXPECT_TRUE(s.TabTo(s.form.editDelay.Handle()));
         s.Press(VK_UP);
         EXPECT_EQ(s.form.rgCapture.ItemIndex(), 4);
         EXPECT_TRUE(s.form.cbNameByDateTime.Checked());
         EXPECT_FALSE(s.form.cbBeep.Checked());
         EXPECT_EQ(s.form.editDelay.Text(), "1");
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
  const ControlOf webp = [](TfrmMain& f) { return f.rgFormat.Item(3).Handle(); };
  const ControlOf ok = [](TfrmMain& f) { return f.btnOK.Handle(); };
  const ControlOf clipboard = [](TfrmMain& f) { return f.cbCopyToClipboard.Handle(); };
  const ControlOf pointer = [](TfrmMain& f) { return f.cbCapturePointer.Handle(); };
  const ControlOf path = [](TfrmMain& f) { return f.cbCopyPath.Handle(); };
  const ControlOf hotKey = [](TfrmMain& f) { return f.hkHotKey.Handle(); };
  const ControlOf underPointer = [](TfrmMain& f) { return f.rgCapture.Item(3).Handle(); };
  const ControlOf region = [](TfrmMain& f) { return f.rgCapture.Item(4).Handle(); };
  const ControlOf byDateTime = [](TfrmMain& f) { return f.cbNameByDateTime.Handle(); };
  const ControlOf beep = [](TfrmMain& f) { return f.cbBeep.Handle(); };
  const ControlOf delay = [](TfrmMain& f) { return f.editDelay.Handle(); };
  const struct {
    const char* name;
    ControlOf from;
    WORD key;
    unsigned modifiers;
    ControlOf focus;  // afterwards
    int capture, format;
    const char* prefix;
    bool clipboard, pointer;  // a check box is ticked by its letter
    bool byDateTime = false;
    bool beep = true;  // and the beep's unticked
    const char* delay = "0";
    bool path = false;
  } cases[] = {
      {"Alt+B on a button", browse, 'B', kAlt, bmp, 1, 0, "Screen", false, false},
      {"Alt+H in the prefix box", prefix, 'H', kAlt, path, 1, 1, "Screen", false, false, false, true, "0",
       true},
      {"H on a button", ok, 'H', 0, path, 1, 1, "Screen", false, false, false, true, "0", true},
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
      {"Alt+M on a radio item", window, 'M', kAlt, webp, 1, 3, "Screen", false, false},
      {"M on a button", browse, 'M', 0, webp, 1, 3, "Screen", false, false},
      {"Alt+M in the prefix box", prefix, 'M', kAlt, webp, 1, 3, "Screen", false, false},
      {"M in the prefix box", prefix, 'M', 0, prefix, 1, 1, "m", false, false},
      {"P in the prefix box", prefix, 'P', 0, prefix, 1, 1, "p", false, false},
      {"Alt+L on a button", ok, 'L', kAlt, clipboard, 1, 1, "Screen", true, false},
      {"L on a radio item", window, 'L', 0, clipboard, 1, 1, "Screen", true, false},
      {"Alt+I in the prefix box", prefix, 'I', kAlt, pointer, 1, 1, "Screen", false, true},
      {"I on a button", ok, 'I', 0, pointer, 1, 1, "Screen", false, true},
      {"Alt+K on a radio item: the hot key's label", window, 'K', kAlt, hotKey, 1, 1, "Screen", false, false},
      {"K on a button", ok, 'K', 0, hotKey, 1, 1, "Screen", false, false},
      {"L in the prefix box", prefix, 'L', 0, prefix, 1, 1, "l", false, false},
      {"Alt+U on a button", ok, 'U', kAlt, underPointer, 3, 1, "Screen", false, false},
      {"U on a radio item", window, 'U', 0, underPointer, 3, 1, "Screen", false, false},
      {"Alt+U in the delay box", delay, 'U', kAlt, underPointer, 3, 1, "Screen", false, false},
      {"U in the prefix box", prefix, 'U', 0, prefix, 1, 1, "u", false, false},
      {"Alt+G on a button", ok, 'G', kAlt, region, 4, 1, "Screen", false, false},
      {"G on a radio item", window, 'G', 0, region, 4, 1, "Screen", false, false},
      {"G in the prefix box", prefix, 'G', 0, prefix, 1, 1, "g", false, false},
      {"Alt+T in the prefix box", prefix, 'T', kAlt, byDateTime, 1, 1, "Screen", false, false, true},
      {"T on a button", browse, 'T', 0, byDateTime, 1, 1, "Screen", false, false, true},
      {"Alt+T in the delay box", delay, 'T', kAlt, byDateTime, 1, 1, "Screen", false, false, true},
      {"Alt+N on a radio item", window, 'N', kAlt, beep, 1, 1, "Screen", false, false, false, false},
      {"N on a button", ok, 'N', 0, beep, 1, 1, "Screen", false, false, false, false},
      {"N in the prefix box", prefix, 'N', 0, prefix, 1, 1, "n", false, false},
      {"Alt+D on a button: the delay's label", ok, 'D', kAlt, delay, 1, 1, "Screen", false, false},
      {"D on a radio item", window, 'D', 0, delay, 1, 1, "Screen", false, false},
      {"Alt+D in the prefix box", prefix, 'D', kAlt, delay, 1, 1, "Screen", false, false},
      {"D in the prefix box", prefix, 'D', 0, prefix, 1, 1, "d", false, false},
      // The delay box takes digits only, and no letter moves the focus from it.
      {"D in the delay box", delay, 'D', 0, delay, 1, 1, "Screen", false, false},
      {"S in the delay box", delay, 'S', 0, delay, 1, 1, "Screen", false, false},
      {"7 in the delay box", delay, '7', 0, delay, 1, 1, "Screen", false, false, false, true, "7"},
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
    EXPECT_EQ(form.cbCopyPath.Checked(), c.path);
    EXPECT_EQ(form.cbNameByDateTime.Checked(), c.byDateTime);
    EXPECT_EQ(form.cbBeep.Checked(), c.beep);
    EXPECT_EQ(form.editDelay.Text(), c.delay);
    if ((c.focus == prefix || c.focus == delay) && c.from != c.focus) {
      EXPECT_TRUE(WholeTextSelected(c.focus(form)));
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

// The four check boxes of the options are one group for the arrow keys, as
// the items of a radio group are, but an arrow only moves the focus; Space ticks
// the box. The beep's is ticked at first. The names' check box, alone in its
// row, is a group of its own: the arrows leave the focus on it.
TEST_F(DialogKeyboard, ArrowsMoveBetweenTheCheckBoxesAndSpaceTicksThem) {
  const HWND byDateTime = form.cbNameByDateTime.Handle(), clipboard = form.cbCopyToClipboard.Handle(),
             path = form.cbCopyPath.Handle(), pointer = form.cbCapturePointer.Handle(),
             beep = form.cbBeep.Handle();
  ASSERT_TRUE(session.TabTo(byDateTime)) << "focus on " << session.FocusName();
  const struct {
    WORD key;
    HWND focus;
    bool byDateTime, clipboard, path, pointer, beep;
  } steps[] = {
      {VK_SPACE, byDateTime, true, false, false, false, true},
      {VK_RIGHT, byDateTime, true, false, false, false, true},
      {VK_DOWN, byDateTime, true, false, false, false, true},
      {VK_LEFT, byDateTime, true, false, false, false, true},
      {VK_UP, byDateTime, true, false, false, false, true},
      {VK_SPACE, byDateTime, false, false, false, false, true},
      {VK_TAB, clipboard, false, false, false, false, true},
      {VK_RIGHT, path, false, false, false, false, true},
      {VK_RIGHT, pointer, false, false, false, false, true},
      {VK_RIGHT, beep, false, false, false, false, true},
      {VK_RIGHT, clipboard, false, false, false, false, true},
      {VK_DOWN, path, false, false, false, false, true},
      {VK_SPACE, path, false, false, true, false, true},
      {VK_DOWN, pointer, false, false, true, false, true},
      {VK_SPACE, pointer, false, false, true, true, true},
      {VK_DOWN, beep, false, false, true, true, true},
      {VK_SPACE, beep, false, false, true, true, false},
      {VK_UP, pointer, false, false, true, true, false},
      {VK_UP, path, false, false, true, true, false},
      {VK_UP, clipboard, false, false, true, true, false},
      {VK_SPACE, clipboard, false, true, true, true, false},
      {VK_LEFT, beep, false, true, true, true, false},
      {VK_SPACE, beep, false, true, true, true, true},
      {VK_LEFT, pointer, false, true, true, true, true},
      {VK_SPACE, pointer, false, true, true, false, true},
      {VK_LEFT, path, false, true, true, false, true},
      {VK_SPACE, path, false, true, false, false, true},
  };
  int n = 0;
  for (const auto& step : steps) {
    SCOPED_TRACE("step " + std::to_string(++n));
    session.Press(step.key);
    ASSERT_TRUE(FocusReaches(step.focus)) << "focus on " << session.FocusName();
    EXPECT_EQ(form.cbNameByDateTime.Checked(), step.byDateTime);
    EXPECT_EQ(form.cbCopyToClipboard.Checked(), step.clipboard);
    EXPECT_EQ(form.cbCopyPath.Checked(), step.path);
    EXPECT_EQ(form.cbCapturePointer.Checked(), step.pointer);
    EXPECT_EQ(form.cbBeep.Checked(), step.beep);
  }
}

// The delay box takes 0 to 30 only: Up and Down step the number within it, not
// round; a number typed past 30 shows 30 at once; no key but a digit types
// anything. Left and Right keep to the box, as in any edit box; text that is no
// number (all of it deleted) shows 0 once the box is left.
TEST_F(DialogKeyboard, TheDelayBoxTakesOnlyZeroToThirty) {
  ASSERT_TRUE(session.TabTo(form.editDelay.Handle())) << "focus on " << session.FocusName();
  const struct {
    const char* what;
    WORD key;
    unsigned modifiers;
    const char* shown;
  } steps[] = {
      {"Up", VK_UP, 0, "1"},
      {"Up", VK_UP, 0, "2"},
      {"Down", VK_DOWN, 0, "1"},
      {"Down", VK_DOWN, 0, "0"},
      {"Down at 0", VK_DOWN, 0, "0"},
      {"Left", VK_LEFT, 0, "0"},
      {"Right", VK_RIGHT, 0, "0"},
      {"End", VK_END, 0, "0"},
      {"Backspace", VK_BACK, 0, ""},
      {"2", '2', 0, "2"},
      {"9", '9', 0, "29"},
      {"Up", VK_UP, 0, "30"},
      {"Up at 30", VK_UP, 0, "30"},
      {"a third digit", '1', 0, "30"},
      {"End", VK_END, 0, "30"},
      {"Backspace", VK_BACK, 0, "3"},
      {"Backspace", VK_BACK, 0, ""},
      {"9", '9', 0, "9"},
      {"9 more: 99", '9', 0, "30"},
      {"Backspace", VK_BACK, 0, "3"},
      {"Backspace", VK_BACK, 0, ""},
      {"4", '4', 0, "4"},
      {"5 more: 45", '5', 0, "30"},
      {"Backspace", VK_BACK, 0, "3"},
      {"a letter", 'X', 0, "3"},
      {"a minus", VK_SUBTRACT, 0, "3"},
      {"a blank", VK_SPACE, 0, "3"},
      {"Shift+1", '1', kShift, "3"},
      {"Backspace", VK_BACK, 0, ""},
      {"0", '0', 0, "0"},
      {"7: 07", '7', 0, "07"},
      {"a third digit", '5', 0, "07"},
  };
  int n = 0;
  for (const auto& step : steps) {
    SCOPED_TRACE("step " + std::to_string(++n) + ": " + step.what);
    session.Press(step.key, step.modifiers);
    EXPECT_EQ(form.editDelay.Text(), step.shown);
    ASSERT_EQ(GetFocus(), form.editDelay.Handle()) << "focus on " << session.FocusName();
  }
  // Leaving the box shows the number it holds as it is taken.
  session.Press(VK_TAB);
  ASSERT_TRUE(FocusReaches(form.btnShortcut.Handle())) << "focus on " << session.FocusName();
  EXPECT_EQ(form.editDelay.Text(), "7");
  ASSERT_TRUE(session.TabTo(form.editDelay.Handle())) << "focus on " << session.FocusName();
  session.Press(VK_BACK);  // the whole text, selected
  EXPECT_EQ(form.editDelay.Text(), "");
  session.Press(VK_TAB, kShift);
  ASSERT_TRUE(FocusReaches(form.hkHotKey.Handle())) << "focus on " << session.FocusName();
  EXPECT_EQ(form.editDelay.Text(), "0");
  EXPECT_FALSE(session.application.Terminated());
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
