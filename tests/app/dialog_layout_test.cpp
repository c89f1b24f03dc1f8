#include <windows.h>
// After windows.h, which it needs.
#include <commctrl.h>
#include <gtest/gtest.h>

#include <cwchar>
#include <cwctype>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "tests/app/dialog_driver.h"
#include "tests/support/test_files.h"
#include "winui/layout.h"

std::ostream& operator<<(std::ostream& out, const Bounds& b) {
  return out << "{" << b.left << ", " << b.top << ", " << b.width << " x " << b.height << "}";
}

namespace {

using ControlOf = HWND (*)(TfrmMain&);

constexpr Bounds kDirectoryGroup = {8, 80, 265, 65};
constexpr Bounds kOptionsGroup = {8, 152, 265, 65};

struct DesignedPlace {
  const char* name;
  ControlOf control;
  Bounds bounds;        // at a text height of 12, in the form's client area
  const Bounds* group;  // or relative to this group, "To Directory..." or "Options..."
  bool widensToText = false;
};

const DesignedPlace kDesigned[] = {
    {"rgCapture", [](TfrmMain& f) { return f.rgCapture.Frame().Handle(); }, {8, 8, 129, 65}, nullptr},
    {"rgFormat", [](TfrmMain& f) { return f.rgFormat.Frame().Handle(); }, {144, 8, 129, 65}, nullptr},
    {"gbDirectory", [](TfrmMain& f) { return f.gbDirectory.Handle(); }, kDirectoryGroup, nullptr},
    {"editPath", [](TfrmMain& f) { return f.editPath.Handle(); }, {8, 16, 169, 20}, &kDirectoryGroup},
    {"btnBrowse", [](TfrmMain& f) { return f.btnBrowse.Handle(); }, {184, 16, 73, 21}, &kDirectoryGroup},
    {"Label1", [](TfrmMain& f) { return f.Label1.Handle(); }, {8, 44, 80, 12}, &kDirectoryGroup, true},
    {"editPrefix", [](TfrmMain& f) { return f.editPrefix.Handle(); }, {96, 40, 81, 20}, &kDirectoryGroup},
    // Below "To Directory..." as it is below the radio groups, its rows as that group's rows.
    {"gbOptions", [](TfrmMain& f) { return f.gbOptions.Handle(); }, kOptionsGroup, nullptr},
    {"cbCopyToClipboard",
     [](TfrmMain& f) { return f.cbCopyToClipboard.Handle(); },
     {8, 18, 80, 16},
     &kOptionsGroup},
    {"cbCapturePointer",
     [](TfrmMain& f) { return f.cbCapturePointer.Handle(); },
     {96, 18, 161, 16},
     &kOptionsGroup},
    {"Label2", [](TfrmMain& f) { return f.Label2.Handle(); }, {8, 44, 80, 12}, &kOptionsGroup, true},
    {"hkHotKey", [](TfrmMain& f) { return f.hkHotKey.Handle(); }, {96, 40, 161, 20}, &kOptionsGroup},
    {"btnShortcut", [](TfrmMain& f) { return f.btnShortcut.Handle(); }, {8, 224, 105, 21}, nullptr},
    {"btnOK", [](TfrmMain& f) { return f.btnOK.Handle(); }, {120, 224, 73, 21}, nullptr},
    {"btnCancel", [](TfrmMain& f) { return f.btnCancel.Handle(); }, {200, 224, 73, 21}, nullptr},
};
// Items inside each radio group at a text height of 12: (65 - 12 - 5) div 3 = 16
// high, nothing left over.
const Bounds kDesignedRadioItems[] = {{8, 13, 119, 16}, {8, 29, 119, 16}, {8, 45, 119, 16}};
constexpr int kRadioItems = 3;

// Where the system has the window, relative to the form's client area.
Bounds PlaceInForm(HWND control, HWND form) {
  RECT rect;
  GetWindowRect(control, &rect);
  MapWindowPoints(nullptr, form, reinterpret_cast<POINT*>(&rect), 2);
  return {rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top};
}

Bounds Offset(Bounds b, const Bounds& origin) {
  b.left += origin.left;
  b.top += origin.top;
  return b;
}

// radioItem: the designed place of item i inside its group at this text height.
void ExpectLayout(TfrmMain& form, int textHeight, const std::function<Bounds(int)>& radioItem) {
  RECT client;
  GetClientRect(form.Handle(), &client);
  EXPECT_EQ(client.right, ScaleLength(281, textHeight));
  EXPECT_EQ(client.bottom, ScaleLength(249, textHeight));

  for (const DesignedPlace& place : kDesigned) {
    Bounds expected = ScaleBounds(place.bounds, textHeight);
    if (place.group) expected = Offset(expected, ScaleBounds(*place.group, textHeight));
    const Bounds actual = PlaceInForm(place.control(form), form.Handle());
    if (place.widensToText) {
      EXPECT_EQ((Bounds{actual.left, actual.top, expected.width, actual.height}), expected) << place.name;
      EXPECT_GE(actual.width, expected.width) << place.name;
    } else {
      EXPECT_EQ(actual, expected) << place.name;
    }
  }
  for (TRadioGroup* group : {&form.rgCapture, &form.rgFormat}) {
    ASSERT_EQ(group->Count(), kRadioItems);
    const Bounds frame = PlaceInForm(group->Frame().Handle(), form.Handle());
    for (int i = 0; i < kRadioItems; ++i)
      EXPECT_EQ(PlaceInForm(group->Item(i).Handle(), form.Handle()), Offset(radioItem(i), frame))
          << group->Item(i).Text();
  }
}

class DialogLayout : public ::testing::Test {
 protected:
  // A new settings file holding these lines of the program's section.
  std::string IniWith(const std::string& lines) {
    const std::string ini = dir / ("Quarvelin" + std::to_string(++written) + ".ini");
    const std::string text = "[Quarvelin]\r\n" + lines;
    WriteBytes(ini, std::vector<uint8_t>(text.begin(), text.end()));
    return ini;
  }

  TempDir dir;
  int written = 0;
};

TEST_F(DialogLayout, DesignedPlacesAtATwelvePixelFont) {
  DialogSession session(dir / "Quarvelin.ini");
  ASSERT_TRUE(session.Show());
  ASSERT_EQ(session.form.TextHeight(), 12);
  ExpectLayout(session.form, 12, [](int i) { return kDesignedRadioItems[i]; });
}

TEST_F(DialogLayout, ALargerFontScalesEveryPlace) {
  DialogSession session(dir / "Quarvelin.ini", 144);
  ASSERT_TRUE(session.Show());
  const int textHeight = session.form.TextHeight();
  ASSERT_GT(textHeight, 12);
  const Bounds group = ScaleBounds({8, 8, 129, 65}, textHeight);
  ExpectLayout(session.form, textHeight,
               [&](int i) { return RadioItemBounds(group.width, group.height, kRadioItems, textHeight, i); });
}

TEST_F(DialogLayout, FixedFrameOwnedByTheApplicationWindowOneFontThroughout) {
  DialogSession session(dir / "Quarvelin.ini");
  ASSERT_TRUE(session.Show());
  TfrmMain& form = session.form;

  const LONG style = GetWindowLongW(form.Handle(), GWL_STYLE);
  EXPECT_EQ(style & WS_CAPTION, WS_CAPTION);
  EXPECT_TRUE(style & WS_SYSMENU);
  EXPECT_FALSE(style & (WS_MINIMIZEBOX | WS_MAXIMIZEBOX | WS_THICKFRAME)) << std::hex << style;
  EXPECT_EQ(GetWindow(form.Handle(), GW_OWNER), session.application.Handle());
  wchar_t caption[64] = {};
  GetWindowTextW(form.Handle(), caption, 64);
  EXPECT_STREQ(caption, L"Quarvelin v3 Configuration");

  const HWND controls[] = {form.rgCapture.Frame().Handle(),
                           form.rgCapture.Item(0).Handle(),
                           form.rgCapture.Item(1).Handle(),
                           form.rgCapture.Item(2).Handle(),
                           form.rgFormat.Frame().Handle(),
                           form.rgFormat.Item(0).Handle(),
                           form.rgFormat.Item(1).Handle(),
                           form.rgFormat.Item(2).Handle(),
                           form.gbDirectory.Handle(),
                           form.editPath.Handle(),
                           form.btnBrowse.Handle(),
                           form.Label1.Handle(),
                           form.editPrefix.Handle(),
                           form.gbOptions.Handle(),
                           form.cbCopyToClipboard.Handle(),
                           form.cbCapturePointer.Handle(),
                           form.Label2.Handle(),
                           form.hkHotKey.Handle(),
                           form.btnShortcut.Handle(),
                           form.btnOK.Handle(),
                           form.btnCancel.Handle()};
  const HGDIOBJ font = reinterpret_cast<HGDIOBJ>(SendMessageW(form.btnOK.Handle(), WM_GETFONT, 0, 0));
  ASSERT_NE(font, nullptr);
  for (HWND control : controls)
    EXPECT_EQ(reinterpret_cast<HGDIOBJ>(SendMessageW(control, WM_GETFONT, 0, 0)), font)
        << session.NameOf(control);
  LOGFONTW requested = {};
  ASSERT_EQ(GetObjectW(font, sizeof requested, &requested), static_cast<int>(sizeof requested));
  EXPECT_STREQ(requested.lfFaceName, L"ＭＳ Ｐゴシック");
  EXPECT_EQ(requested.lfCharSet, SHIFTJIS_CHARSET);
}

TEST_F(DialogLayout, WithoutASettingsFileTheDefaultsShow) {
  DialogSession session(dir / "Quarvelin.ini");
  ASSERT_TRUE(session.Show());
  TfrmMain& form = session.form;
  const std::string fallback = ExecutableDirectory();

  EXPECT_EQ(form.rgCapture.ItemIndex(), 1);  // &Window
  EXPECT_EQ(form.rgFormat.ItemIndex(), 1);   // &JPEG Format
  EXPECT_EQ(form.editPrefix.Text(), "Screen");
  EXPECT_EQ(form.editPath.Text(), fallback);
  EXPECT_EQ(PathHint(form), fallback);
  EXPECT_EQ(SendMessageW(form.editPathHint.Handle(), TTM_GETDELAYTIME, TTDT_INITIAL, 0), 500);
  EXPECT_EQ(SendMessageW(form.editPathHint.Handle(), TTM_GETDELAYTIME, TTDT_AUTOPOP, 0), 2500);
  EXPECT_FALSE(form.cbCopyToClipboard.Checked());
  EXPECT_FALSE(form.cbCapturePointer.Checked());
  EXPECT_EQ(HotKeyShown(form), MAKEWORD(VK_F3, HOTKEYF_CONTROL | HOTKEYF_SHIFT));
  EXPECT_FALSE(PathExists(dir / "Quarvelin.ini"));
}

// The options show as stored, the hot key in the system's hot key control.
TEST_F(DialogLayout, EachStoredOptionShows) {
  const struct {
    const char* lines;
    bool clipboard, pointer;
    WORD hotKey;  // as the control holds it
  } cases[] = {
      {"CopyToClipboard=1\r\n", true, false, MAKEWORD(VK_F3, HOTKEYF_CONTROL | HOTKEYF_SHIFT)},
      {"CapturePointer=1\r\nHotKey=Ctrl+Alt+P\r\n", false, true,
       MAKEWORD('P', HOTKEYF_CONTROL | HOTKEYF_ALT)},
      {"HotKey=None\r\nCopyToClipboard=1\r\nCapturePointer=1\r\n", true, true, 0},
      // A key of the extended block is marked so: it shows as "Home", not "Num 7".
      {"HotKey=ctrl+alt+home\r\n", false, false,
       MAKEWORD(VK_HOME, HOTKEYF_CONTROL | HOTKEYF_ALT | HOTKEYF_EXT)},
      {"HotKey=Ctrl+Alt+Num7\r\n", false, false, MAKEWORD(VK_NUMPAD7, HOTKEYF_CONTROL | HOTKEYF_ALT)},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.lines);
    DialogSession session(IniWith(c.lines));
    ASSERT_TRUE(session.Show());
    EXPECT_EQ(session.form.cbCopyToClipboard.Checked(), c.clipboard);
    EXPECT_EQ(session.form.cbCapturePointer.Checked(), c.pointer);
    EXPECT_EQ(HotKeyShown(session.form), c.hotKey) << std::hex << HotKeyShown(session.form);
  }
}

// FormShow selects the choice that wins: a later key beside the old key this
// program writes with it; otherwise the old key, as an older copy saved it.
TEST_F(DialogLayout, EachStoredChoiceShowsAsItsItem) {
  const struct {
    const char* lines;
    int capture, format;
  } cases[] = {
      {"CaptureScreen=1\r\nSaveBMPFormat=1\r\n", 0, 0},
      {"CaptureScreen=0\r\nSaveBMPFormat=0\r\n", 1, 1},
      {"CaptureScreen=1\r\nSaveBMPFormat=0\r\nCaptureAllScreens=1\r\nSavePNGFormat=1\r\n", 2, 2},
      {"CaptureScreen=1\r\nCaptureAllScreens=1\r\nSaveBMPFormat=1\r\n", 2, 0},
      {"CaptureScreen=1\r\nSavePNGFormat=1\r\nSaveBMPFormat=0\r\n", 0, 2},
      // An older copy saved the window and BMP over all screens as PNG.
      {"CaptureScreen=0\r\nSaveBMPFormat=1\r\nCaptureAllScreens=1\r\nSavePNGFormat=1\r\n", 1, 0},
      {"CaptureScreen=1\r\nCaptureAllScreens=0\r\nSavePNGFormat=0\r\n", 0, 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.lines);
    DialogSession session(IniWith(c.lines));
    ASSERT_TRUE(session.Show());
    EXPECT_EQ(session.form.rgCapture.ItemIndex(), c.capture);
    EXPECT_EQ(session.form.rgFormat.ItemIndex(), c.format);
    EXPECT_EQ(GetFocus(), session.form.rgCapture.Item(c.capture).Handle()) << session.FocusName();
  }
}

// Every caption's accelerator letter is its own: S, W, A, B, J, P, R, F, L, I, K, E, O, C.
TEST_F(DialogLayout, EveryAcceleratorIsUnique) {
  DialogSession session(dir / "Quarvelin.ini");
  ASSERT_TRUE(session.Show());
  TfrmMain& form = session.form;
  const HWND captioned[] = {form.rgCapture.Item(0).Handle(),
                            form.rgCapture.Item(1).Handle(),
                            form.rgCapture.Item(2).Handle(),
                            form.rgFormat.Item(0).Handle(),
                            form.rgFormat.Item(1).Handle(),
                            form.rgFormat.Item(2).Handle(),
                            form.btnBrowse.Handle(),
                            form.Label1.Handle(),
                            form.cbCopyToClipboard.Handle(),
                            form.cbCapturePointer.Handle(),
                            form.Label2.Handle(),
                            form.btnShortcut.Handle(),
                            form.btnOK.Handle(),
                            form.btnCancel.Handle()};
  std::string letters;
  for (HWND control : captioned) {
    wchar_t text[64] = {};
    GetWindowTextW(control, text, 64);
    const wchar_t* amp = wcschr(text, L'&');
    ASSERT_TRUE(amp && amp[1]) << session.NameOf(control);
    letters += static_cast<char>(towupper(amp[1]));
  }
  EXPECT_EQ(letters, "SWABJPRFLIKEOC");
  wchar_t text[64] = {};
  GetWindowTextW(form.rgCapture.Item(2).Handle(), text, 64);
  EXPECT_STREQ(text, L"&All Screens");
  GetWindowTextW(form.rgFormat.Item(2).Handle(), text, 64);
  EXPECT_STREQ(text, L"&PNG Format");
  GetWindowTextW(form.gbOptions.Handle(), text, 64);
  EXPECT_STREQ(text, L"Options...");
}

}  // namespace
