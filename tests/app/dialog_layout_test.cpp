#include <windows.h>
// After windows.h, which it needs.
#include <commctrl.h>
#include <gtest/gtest.h>

#include <cwchar>
#include <cwctype>
#include <functional>
#include <ostream>
#include <set>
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

constexpr Bounds kDirectoryGroup = {8, 112, 265, 89};
constexpr Bounds kOptionsGroup = {8, 208, 265, 137};

struct DesignedPlace {
  const char* name;
  ControlOf control;
  Bounds bounds;        // at a text height of 12, in the form's client area
  const Bounds* group;  // or relative to this group, "To Directory..." or "Options..."
  bool widensToText = false;
};

const DesignedPlace kDesigned[] = {
    // "Capture..." wider than "As...", for "Screen &Under Pointer"; both as high
    // as its five items need.
    {"rgCapture", [](TfrmMain& f) { return f.rgCapture.Frame().Handle(); }, {8, 8, 145, 97}, nullptr},
    {"rgFormat", [](TfrmMain& f) { return f.rgFormat.Frame().Handle(); }, {160, 8, 113, 97}, nullptr},
    {"gbDirectory", [](TfrmMain& f) { return f.gbDirectory.Handle(); }, kDirectoryGroup, nullptr},
    {"editPath", [](TfrmMain& f) { return f.editPath.Handle(); }, {8, 16, 169, 20}, &kDirectoryGroup},
    {"btnBrowse", [](TfrmMain& f) { return f.btnBrowse.Handle(); }, {184, 16, 73, 21}, &kDirectoryGroup},
    {"Label1", [](TfrmMain& f) { return f.Label1.Handle(); }, {8, 44, 80, 12}, &kDirectoryGroup, true},
    {"editPrefix", [](TfrmMain& f) { return f.editPrefix.Handle(); }, {96, 40, 81, 20}, &kDirectoryGroup},
    // A third row, 24 below the second, a check box 2 below where a box would stand.
    {"cbNameByDateTime",
     [](TfrmMain& f) { return f.cbNameByDateTime.Handle(); },
     {96, 66, 161, 16},
     &kDirectoryGroup},
    // Below "To Directory..." as it is below the radio groups, its rows as that group's rows.
    {"gbOptions", [](TfrmMain& f) { return f.gbOptions.Handle(); }, kOptionsGroup, nullptr},
    {"cbCopyToClipboard",
     [](TfrmMain& f) { return f.cbCopyToClipboard.Handle(); },
     {8, 18, 80, 16},
     &kOptionsGroup},
    // The path beside the picture, the two ways of the clipboard in one row.
    {"cbCopyPath", [](TfrmMain& f) { return f.cbCopyPath.Handle(); }, {96, 18, 161, 16}, &kOptionsGroup},
    {"cbCapturePointer",
     [](TfrmMain& f) { return f.cbCapturePointer.Handle(); },
     {8, 42, 249, 16},
     &kOptionsGroup},
    {"cbBeep", [](TfrmMain& f) { return f.cbBeep.Handle(); }, {8, 66, 249, 16}, &kOptionsGroup},
    {"Label2", [](TfrmMain& f) { return f.Label2.Handle(); }, {8, 92, 80, 12}, &kOptionsGroup, true},
    {"hkHotKey", [](TfrmMain& f) { return f.hkHotKey.Handle(); }, {96, 88, 161, 20}, &kOptionsGroup},
    {"Label3", [](TfrmMain& f) { return f.Label3.Handle(); }, {8, 116, 80, 12}, &kOptionsGroup, true},
    {"Label4", [](TfrmMain& f) { return f.Label4.Handle(); }, {144, 116, 113, 12}, &kOptionsGroup},
    {"btnShortcut", [](TfrmMain& f) { return f.btnShortcut.Handle(); }, {8, 352, 105, 21}, nullptr},
    {"btnOK", [](TfrmMain& f) { return f.btnOK.Handle(); }, {120, 352, 73, 21}, nullptr},
    {"btnCancel", [](TfrmMain& f) { return f.btnCancel.Handle(); }, {200, 352, 73, 21}, nullptr},
};
// The delay's box with its arrows, which the up-down control places at the box's
// right end, as high as the box: together in this place.
constexpr Bounds kDelayBox = {96, 112, 41, 20};
// Items inside the radio groups at a text height of 12: five in "Capture...",
// (97 - 12 - 5) div 5 = 16 high, and four in "As...", 80 div 4 = 20 high.
const Bounds kDesignedCaptureItems[] = {
    {8, 13, 135, 16}, {8, 29, 135, 16}, {8, 45, 135, 16}, {8, 61, 135, 16}, {8, 77, 135, 16}};
const Bounds kDesignedFormatItems[] = {
    {8, 13, 103, 20}, {8, 33, 103, 20}, {8, 53, 103, 20}, {8, 73, 103, 20}};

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

// radioItem: the designed place of item i inside the group at this text height.
void ExpectLayout(TfrmMain& form, int textHeight,
                  const std::function<Bounds(const TRadioGroup&, int)>& radioItem) {
  RECT client;
  GetClientRect(form.Handle(), &client);
  EXPECT_EQ(client.right, ScaleLength(281, textHeight));
  EXPECT_EQ(client.bottom, ScaleLength(377, textHeight));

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
  ASSERT_EQ(form.rgCapture.Count(), 5);
  ASSERT_EQ(form.rgFormat.Count(), 4);
  for (TRadioGroup* group : {&form.rgCapture, &form.rgFormat}) {
    const Bounds frame = PlaceInForm(group->Frame().Handle(), form.Handle());
    for (int i = 0; i < group->Count(); ++i)
      EXPECT_EQ(PlaceInForm(group->Item(i).Handle(), form.Handle()), Offset(radioItem(*group, i), frame))
          << group->Item(i).Text();
  }

  // The box keeps its left end, top and height; the arrows stand as high as it
  // at its right end, where the place ends, drawn over the box's sunken edge (2
  // pixels at the most); the box is narrower by them.
  const Bounds place = Offset(ScaleBounds(kDelayBox, textHeight), ScaleBounds(kOptionsGroup, textHeight));
  const Bounds box = PlaceInForm(form.editDelay.Handle(), form.Handle());
  const Bounds arrows = PlaceInForm(form.udDelay.Handle(), form.Handle());
  EXPECT_EQ((Bounds{box.left, box.top, place.width, box.height}), place) << "editDelay";
  EXPECT_EQ(arrows.top, box.top);
  EXPECT_EQ(arrows.height, box.height);
  EXPECT_GT(arrows.width, 0);
  const int placeEnd = place.left + place.width, boxEnd = box.left + box.width,
            arrowsEnd = arrows.left + arrows.width;
  EXPECT_GE(arrowsEnd, placeEnd - 2) << arrows;
  EXPECT_LE(arrowsEnd, placeEnd) << arrows;
  EXPECT_LE(arrows.left, boxEnd) << arrows << " beside " << box;
  EXPECT_GE(arrows.left, boxEnd - 2) << arrows << " beside " << box;
  EXPECT_GT(box.width, 0);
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
  ExpectLayout(session.form, 12, [&](const TRadioGroup& group, int i) {
    return &group == &session.form.rgCapture ? kDesignedCaptureItems[i] : kDesignedFormatItems[i];
  });
}

TEST_F(DialogLayout, ALargerFontScalesEveryPlace) {
  DialogSession session(dir / "Quarvelin.ini", 144);
  ASSERT_TRUE(session.Show());
  const int textHeight = session.form.TextHeight();
  ASSERT_GT(textHeight, 12);
  ExpectLayout(session.form, textHeight, [&](const TRadioGroup& group, int i) {
    const Bounds frame = ScaleBounds(
        &group == &session.form.rgCapture ? kDesigned[0].bounds : kDesigned[1].bounds, textHeight);
    return RadioItemBounds(frame.width, frame.height, group.Count(), textHeight, i);
  });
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
                           form.rgCapture.Item(3).Handle(),
                           form.rgCapture.Item(4).Handle(),
                           form.rgFormat.Frame().Handle(),
                           form.rgFormat.Item(0).Handle(),
                           form.rgFormat.Item(1).Handle(),
                           form.rgFormat.Item(2).Handle(),
                           form.rgFormat.Item(3).Handle(),
                           form.gbDirectory.Handle(),
                           form.editPath.Handle(),
                           form.btnBrowse.Handle(),
                           form.Label1.Handle(),
                           form.editPrefix.Handle(),
                           form.cbNameByDateTime.Handle(),
                           form.gbOptions.Handle(),
                           form.cbCopyToClipboard.Handle(),
                           form.cbCopyPath.Handle(),
                           form.cbCapturePointer.Handle(),
                           form.cbBeep.Handle(),
                           form.Label2.Handle(),
                           form.hkHotKey.Handle(),
                           form.Label3.Handle(),
                           form.editDelay.Handle(),
                           form.Label4.Handle(),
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
  EXPECT_FALSE(form.cbNameByDateTime.Checked());
  EXPECT_FALSE(form.cbCopyToClipboard.Checked());
  EXPECT_FALSE(form.cbCopyPath.Checked());
  EXPECT_FALSE(form.cbCapturePointer.Checked());
  EXPECT_TRUE(form.cbBeep.Checked());
  EXPECT_EQ(HotKeyShown(form), MAKEWORD(VK_F3, HOTKEYF_CONTROL | HOTKEYF_SHIFT));
  EXPECT_EQ(form.editDelay.Text(), "0");
  EXPECT_FALSE(PathExists(dir / "Quarvelin.ini"));
}

// The options show as stored, the hot key in the system's hot key control, the
// delay in its box, as the settings file reads them.
TEST_F(DialogLayout, EachStoredOptionShows) {
  const WORD ctrlShiftF3 = MAKEWORD(VK_F3, HOTKEYF_CONTROL | HOTKEYF_SHIFT);
  const struct {
    const char* lines;
    bool clipboard, pointer;
    WORD hotKey;  // as the control holds it
    bool byDateTime;
    const char* delay;
    bool beep;
    bool path = false;
  } cases[] = {
      {"CopyToClipboard=1\r\n", true, false, ctrlShiftF3, false, "0", true},
      {"CopyPath=1\r\n", false, false, ctrlShiftF3, false, "0", true, true},
      {"CopyPath=1\r\nCopyToClipboard=1\r\n", true, false, ctrlShiftF3, false, "0", true, true},
      {"CapturePointer=1\r\nHotKey=Ctrl+Alt+P\r\n", false, true, MAKEWORD('P', HOTKEYF_CONTROL | HOTKEYF_ALT),
       false, "0", true},
      {"HotKey=None\r\nCopyToClipboard=1\r\nCapturePointer=1\r\n", true, true, 0, false, "0", true},
      // A key of the extended block is marked so: it shows as "Home", not "Num 7".
      {"HotKey=ctrl+alt+home\r\n", false, false,
       MAKEWORD(VK_HOME, HOTKEYF_CONTROL | HOTKEYF_ALT | HOTKEYF_EXT), false, "0", true},
      {"HotKey=Ctrl+Alt+Num7\r\n", false, false, MAKEWORD(VK_NUMPAD7, HOTKEYF_CONTROL | HOTKEYF_ALT), false,
       "0", true},
      {"NameByDateTime=1\r\n", false, false, ctrlShiftF3, true, "0", true},
      {"DelaySeconds=7\r\n", false, false, ctrlShiftF3, false, "7", true},
      {"Beep=0\r\n", false, false, ctrlShiftF3, false, "0", false},
      {"NameByDateTime=1\r\nDelaySeconds=30\r\nBeep=0\r\nCopyToClipboard=1\r\n", true, false, ctrlShiftF3,
       true, "30", false},
      // What the file reads as the default shows as the default.
      {"DelaySeconds=31\r\nBeep=off\r\nNameByDateTime=yes\r\n", false, false, ctrlShiftF3, false, "0", true},
      {"DelaySeconds=-1\r\n", false, false, ctrlShiftF3, false, "0", true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.lines);
    DialogSession session(IniWith(c.lines));
    ASSERT_TRUE(session.Show());
    EXPECT_EQ(session.form.cbCopyToClipboard.Checked(), c.clipboard);
    EXPECT_EQ(session.form.cbCapturePointer.Checked(), c.pointer);
    EXPECT_EQ(HotKeyShown(session.form), c.hotKey) << std::hex << HotKeyShown(session.form);
    EXPECT_EQ(session.form.cbNameByDateTime.Checked(), c.byDateTime);
    EXPECT_EQ(session.form.editDelay.Text(), c.delay);
    EXPECT_EQ(session.form.udDelay.Position(), std::stoi(c.delay));
    EXPECT_EQ(session.form.cbBeep.Checked(), c.beep);
    EXPECT_EQ(session.form.cbCopyPath.Checked(), c.path);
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
      {"CaptureScreen=1\r\nCaptureScreenUnderPointer=1\r\n", 3, 1},
      {"CaptureScreen=1\r\nSaveBMPFormat=1\r\nCaptureScreenUnderPointer=1\r\n", 3, 0},
      // All screens win; an older copy saved the window.
      {"CaptureScreen=1\r\nCaptureAllScreens=1\r\nCaptureScreenUnderPointer=1\r\n", 2, 1},
      {"CaptureScreen=0\r\nCaptureScreenUnderPointer=1\r\nSavePNGFormat=1\r\n", 1, 2},
      {"CaptureScreen=1\r\nCaptureRegion=1\r\n", 4, 1},
      {"CaptureScreen=1\r\nCaptureRegion=1\r\nSaveBMPFormat=1\r\n", 4, 0},
      // Every other screen wins over the region; an older copy saved the window.
      {"CaptureScreen=1\r\nCaptureRegion=1\r\nCaptureAllScreens=1\r\n", 2, 1},
      {"CaptureScreen=0\r\nCaptureRegion=1\r\n", 1, 1},
      // WebP beside PNG; a copy that knows PNG and not WebP saved JPEG, or PNG.
      {"CaptureScreen=0\r\nSaveBMPFormat=0\r\nSavePNGFormat=1\r\nSaveWebPFormat=1\r\n", 1, 3},
      {"CaptureScreen=0\r\nSaveBMPFormat=0\r\nSaveWebPFormat=1\r\n", 1, 1},
      {"CaptureScreen=0\r\nSaveBMPFormat=1\r\nSavePNGFormat=1\r\nSaveWebPFormat=1\r\n", 1, 0},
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

// Every caption's accelerator letter is its own: S, W, A, U, G, B, J, P, M, R, F, T,
// L, H, I, N, K, D, E, O, C.
TEST_F(DialogLayout, EveryAcceleratorIsUnique) {
  DialogSession session(dir / "Quarvelin.ini");
  ASSERT_TRUE(session.Show());
  TfrmMain& form = session.form;
  const HWND captioned[] = {form.rgCapture.Item(0).Handle(),
                            form.rgCapture.Item(1).Handle(),
                            form.rgCapture.Item(2).Handle(),
                            form.rgCapture.Item(3).Handle(),
                            form.rgCapture.Item(4).Handle(),
                            form.rgFormat.Item(0).Handle(),
                            form.rgFormat.Item(1).Handle(),
                            form.rgFormat.Item(2).Handle(),
                            form.rgFormat.Item(3).Handle(),
                            form.btnBrowse.Handle(),
                            form.Label1.Handle(),
                            form.cbNameByDateTime.Handle(),
                            form.cbCopyToClipboard.Handle(),
                            form.cbCopyPath.Handle(),
                            form.cbCapturePointer.Handle(),
                            form.cbBeep.Handle(),
                            form.Label2.Handle(),
                            form.Label3.Handle(),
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
  EXPECT_EQ(letters, "SWAUGBJPMRFTLHINKDEOC");
  EXPECT_EQ(std::set<char>(letters.begin(), letters.end()).size(), letters.size()) << letters;
  const std::pair<HWND, const wchar_t*> captions[] = {
      {form.rgCapture.Item(2).Handle(), L"&All Screens"},
      {form.rgCapture.Item(3).Handle(), L"Screen &Under Pointer"},
      {form.rgCapture.Item(4).Handle(), L"Re&gion"},
      {form.rgFormat.Item(2).Handle(), L"&PNG Format"},
      {form.rgFormat.Item(3).Handle(), L"WebP For&mat"},
      {form.cbNameByDateTime.Handle(), L"Name by Date and &Time"},
      {form.gbOptions.Handle(), L"Options..."},
      {form.cbBeep.Handle(), L"Beep When Do&ne"},
      {form.Label3.Handle(), L"&Delay"},
      {form.Label4.Handle(), L"seconds"},
  };
  for (const auto& [control, caption] : captions) {
    wchar_t text[64] = {};
    GetWindowTextW(control, text, 64);
    EXPECT_STREQ(text, caption);
  }
}

}  // namespace
