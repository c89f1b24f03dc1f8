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

#include "app/dialog_layout.h"
#include "tests/app/dialog_driver.h"
#include "tests/support/test_files.h"
#include "winui/layout.h"

std::ostream& operator<<(std::ostream& out, const Bounds& b) {
  return out << "{" << b.left << ", " << b.top << ", " << b.width << " x " << b.height << "}";
}

namespace {

using ControlOf = HWND (*)(TfrmMain&);

namespace place = dialog_layout;

struct DesignedPlace {
  const char* name;
  ControlOf control;
  Bounds bounds;        // at a text height of 12, in the form's client area
  const Bounds* group;  // or relative to this group, "To Directory..." or "Options..."
  bool widensToText = false;
};

const DesignedPlace kDesigned[] = {
    {"rgCapture", [](TfrmMain& f) { return f.rgCapture.Frame().Handle(); }, place::kCapture, nullptr},
    {"rgFormat", [](TfrmMain& f) { return f.rgFormat.Frame().Handle(); }, place::kFormat, nullptr},
    {"gbDirectory", [](TfrmMain& f) { return f.gbDirectory.Handle(); }, place::kDirectory, nullptr},
    {"editPath", [](TfrmMain& f) { return f.editPath.Handle(); }, place::kPath, &place::kDirectory},
    {"btnBrowse", [](TfrmMain& f) { return f.btnBrowse.Handle(); }, place::kBrowse, &place::kDirectory},
    {"Label1", [](TfrmMain& f) { return f.Label1.Handle(); }, place::kPrefixLabel, &place::kDirectory, true},
    {"editPrefix", [](TfrmMain& f) { return f.editPrefix.Handle(); }, place::kPrefix, &place::kDirectory},
    {"cbNameByDateTime", [](TfrmMain& f) { return f.cbNameByDateTime.Handle(); }, place::kNameByDateTime,
     &place::kDirectory},
    {"gbOptions", [](TfrmMain& f) { return f.gbOptions.Handle(); }, place::kOptions, nullptr},
    {"cbCopyToClipboard", [](TfrmMain& f) { return f.cbCopyToClipboard.Handle(); }, place::kCopyToClipboard,
     &place::kOptions},
    {"cbCopyPath", [](TfrmMain& f) { return f.cbCopyPath.Handle(); }, place::kCopyPath, &place::kOptions},
    {"cbCapturePointer", [](TfrmMain& f) { return f.cbCapturePointer.Handle(); }, place::kCapturePointer,
     &place::kOptions},
    {"cbBeep", [](TfrmMain& f) { return f.cbBeep.Handle(); }, place::kBeep, &place::kOptions},
    {"Label2", [](TfrmMain& f) { return f.Label2.Handle(); }, place::kHotKeyLabel, &place::kOptions, true},
    {"hkHotKey", [](TfrmMain& f) { return f.hkHotKey.Handle(); }, place::kHotKey, &place::kOptions},
    {"Label3", [](TfrmMain& f) { return f.Label3.Handle(); }, place::kDelayLabel, &place::kOptions, true},
    {"Label4", [](TfrmMain& f) { return f.Label4.Handle(); }, place::kSeconds, &place::kOptions},
    {"btnShortcut", [](TfrmMain& f) { return f.btnShortcut.Handle(); }, place::kShortcut, nullptr},
    {"btnOK", [](TfrmMain& f) { return f.btnOK.Handle(); }, place::kOK, nullptr},
    {"btnCancel", [](TfrmMain& f) { return f.btnCancel.Handle(); }, place::kCancel, nullptr},
};
// The delay's box with its arrows, which the up-down control places at the box's
// right end, as high as the box: together in this place.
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
  EXPECT_EQ(client.right, ScaleLength(place::kWidth, textHeight));
  EXPECT_EQ(client.bottom, ScaleLength(place::kHeight, textHeight));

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
  const Bounds place =
      Offset(ScaleBounds(place::kDelay, textHeight), ScaleBounds(place::kOptions, textHeight));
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

bool Inside(const Bounds& inner, const Bounds& outer) {
  return inner.left >= outer.left && inner.top >= outer.top &&
         inner.left + inner.width <= outer.left + outer.width &&
         inner.top + inner.height <= outer.top + outer.height;
}
bool Overlap(const Bounds& a, const Bounds& b) {
  return a.left < b.left + b.width && b.left < a.left + a.width && a.top < b.top + b.height &&
         b.top < a.top + a.height;
}

// What the table cannot say of itself, at the text heights of common scales:
// every control inside the client area and inside its group below the group's
// caption, radio items inside their frames, no two controls over each other
// (but the delay's arrows, which lie on its box's edge), and Tab visiting the
// tab stops in the order they stand.
TEST_F(DialogLayout, AtEveryScaleEachControlIsInsideItsGroupAndNoneCoversAnother) {
  for (const int pixelsPerInch : {96, 120, 144, 192}) {
    DialogSession session(dir / "Quarvelin.ini", pixelsPerInch);
    ASSERT_TRUE(session.Show());
    TfrmMain& form = session.form;
    const int textHeight = form.TextHeight();
    SCOPED_TRACE("text height " + std::to_string(textHeight));
    RECT clientRect;
    GetClientRect(form.Handle(), &clientRect);
    const Bounds client = {0, 0, clientRect.right, clientRect.bottom};
    struct Placed {
      std::string name;
      Bounds place;
    };
    std::vector<Placed> leaves;
    for (const DesignedPlace& designed : kDesigned) {
      const Bounds placed = PlaceInForm(designed.control(form), form.Handle());
      EXPECT_TRUE(Inside(placed, client)) << designed.name << " " << placed;
      if (designed.group) {
        const HWND groupWindow =
            designed.group == &place::kDirectory ? form.gbDirectory.Handle() : form.gbOptions.Handle();
        Bounds room = PlaceInForm(groupWindow, form.Handle());
        room.top += textHeight;  // below the caption
        room.height -= textHeight;
        EXPECT_TRUE(Inside(placed, room)) << designed.name << " " << placed << " in " << room;
      }
      if (designed.group || designed.bounds == place::kShortcut || designed.bounds == place::kOK ||
          designed.bounds == place::kCancel)
        leaves.push_back({designed.name, placed});
    }
    leaves.push_back({"editDelay", PlaceInForm(form.editDelay.Handle(), form.Handle())});
    for (TRadioGroup* group : {&form.rgCapture, &form.rgFormat}) {
      Bounds room = PlaceInForm(group->Frame().Handle(), form.Handle());
      room.top += textHeight / 2;
      room.height -= textHeight / 2;
      for (int i = 0; i < group->Count(); ++i) {
        const Bounds item = PlaceInForm(group->Item(i).Handle(), form.Handle());
        EXPECT_TRUE(Inside(item, room)) << group->Item(i).Text() << " " << item << " in " << room;
        leaves.push_back({group->Item(i).Text(), item});
      }
    }
    for (size_t a = 0; a < leaves.size(); ++a)
      for (size_t b = a + 1; b < leaves.size(); ++b)
        EXPECT_FALSE(Overlap(leaves[a].place, leaves[b].place))
            << leaves[a].name << " " << leaves[a].place << " and " << leaves[b].name << " "
            << leaves[b].place;

    const HWND order[] = {form.rgCapture.Item(form.rgCapture.ItemIndex()).Handle(),
                          form.rgFormat.Item(form.rgFormat.ItemIndex()).Handle(),
                          form.btnBrowse.Handle(),
                          form.editPrefix.Handle(),
                          form.cbNameByDateTime.Handle(),
                          form.cbCopyToClipboard.Handle(),
                          form.btnShortcut.Handle(),
                          form.btnOK.Handle(),
                          form.btnCancel.Handle()};
    // A radio group's chosen item, a check box group's first box, then each
    // stop in the order they stand, round to the first.
    std::vector<HWND> visited;
    for (HWND at = GetNextDlgTabItem(form.Handle(), nullptr, FALSE); at && visited.size() < 40;
         at = GetNextDlgTabItem(form.Handle(), at, FALSE)) {
      if (!visited.empty() && at == visited.front()) break;
      visited.push_back(at);
    }
    size_t next = 0;
    for (HWND stop : visited)
      if (next < std::size(order) && stop == order[next]) ++next;
    EXPECT_EQ(next, std::size(order)) << "Tab visits " << visited.size() << " stops, not in their order";
  }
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
