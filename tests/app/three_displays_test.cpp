// The built program on three displays of different sizes, one left of the
// primary at negative coordinates (the world of tests/wine/wine-env.sh
// ensure-displays, which names them in QV_DISPLAYS). Each display is covered by
// a window of this test's that paints a pattern of its own; the program's files
// are read back pixel for pixel against what was painted.
#include "tests/app/three_displays.h"

#include <gtest/gtest.h>
#include <windows.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "base/handles_win32.h"
#include "base/rect.h"
#include "tests/app/installation.h"
#include "tests/app/pattern_window.h"
#include "tests/app/program_driver.h"
#include "tests/support/picture_pixels.h"
#include "tests/support/test_patterns.h"

namespace {

// Every display in place in one picture the size of their outline, from its
// top-left corner left of the primary; black where no display is (above and
// below the left one, below the right one). PNG compresses this picture on
// several cores.
TEST_F(ThreeDisplays, AllScreensHoldsEachDisplayInPlaceAndBlackBetween) {
  const Rect outline = Outline();
  for (Format format : {Format::Bmp, Format::Png}) {
    SCOPED_TRACE(NameOf(format));
    Installation installation(format);
    installation.AppendSettings("CaptureAllScreens=1\r\n");
    const PicturePixels picture = SilentPicture(installation, format);
    ASSERT_EQ(picture.width, outline.right - outline.left);
    ASSERT_EQ(picture.height, outline.bottom - outline.top);
    EXPECT_EQ(WrongPixels(picture,
                          [&](int32_t x, int32_t y) { return ScreenAt(x + outline.left, y + outline.top); }),
              0);
  }
}

// The display under the pointer, whole and nothing else, wherever on it the
// pointer is: its corners included, the left display's at negative coordinates.
TEST_F(ThreeDisplays, ScreenUnderPointerIsThatDisplayPixelForPixel) {
  struct Case {
    Display display;
    int dx, dy;  // from the display's top-left corner; negative: from its bottom-right one
  };
  const Case cases[] = {
      {kPrimary, 960, 540}, {kRight, 640, 512}, {kRight, -1, -1},
      {kLeft, 512, 384},    {kLeft, 0, 0},      {kLeft, -1, -1},
  };
  for (const Case& c : cases) {
    const Rect d = DisplayRect(c.display);
    const POINT at = {c.dx < 0 ? d.right + c.dx : d.left + c.dx, c.dy < 0 ? d.bottom + c.dy : d.top + c.dy};
    SCOPED_TRACE("the pointer at " + std::to_string(at.x) + "," + std::to_string(at.y));
    ASSERT_TRUE(PointerTo(at));
    Installation installation(Format::Bmp);
    installation.AppendSettings("CaptureScreenUnderPointer=1\r\n");
    const PicturePixels picture = SilentPicture(installation, Format::Bmp);
    ASSERT_EQ(picture.width, d.right - d.left);
    ASSERT_EQ(picture.height, d.bottom - d.top);
    EXPECT_EQ(WrongPixels(picture, [&](int32_t x, int32_t y) { return Painted(c.display, x, y); }), 0);
  }
}

// The foreground window on the left display: wholly on it, hanging over the
// black above it (no display there: black in the picture too), over its left
// edge (off every display: cut off) and across into the primary.
TEST_F(ThreeDisplays, AWindowOnTheLeftDisplayIsTakenAsItShows) {
  const Rect left = DisplayRect(kLeft);
  const auto windowPattern = [](int x, int y) { return FinePattern(x, y) ^ 0xFFFFFF; };
  struct Case {
    const char* what;
    RECT window;
  };
  const Case cases[] = {
      {"wholly on it", {left.left + 100, left.top + 100, left.left + 700, left.top + 500}},
      {"over the black above it", {left.left + 400, left.top - 100, left.left + 800, left.top + 200}},
      {"over its left edge", {left.left - 80, left.top + 300, left.left + 120, left.top + 400}},
      {"across into the primary", {left.right - 200, left.top + 300, left.right + 300, left.top + 500}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    PatternWindow window(c.window, WS_POPUP, windowPattern);
    window.ShowAndSettle();
    ASSERT_EQ(GetForegroundWindow(), window.Handle());
    Installation installation(Format::Png, std::string(), false);
    const PicturePixels picture = SilentPicture(installation, Format::Png);
    const Rect outline = Outline();
    const Rect taken = {std::max<int32_t>(c.window.left, outline.left), c.window.top, c.window.right,
                        c.window.bottom};
    ASSERT_EQ(picture.width, taken.right - taken.left);
    ASSERT_EQ(picture.height, taken.bottom - taken.top);
    EXPECT_EQ(WrongPixels(picture,
                          [&](int32_t x, int32_t y) {
                            const int sx = x + taken.left, sy = y + taken.top;
                            return ScreenAt(sx, sy) == 0
                                       ? 0u
                                       : windowPattern(sx - c.window.left, sy - c.window.top);
                          }),
              0);
  }
}

// A window that keeps the input it is sent, as screen positions.
class InputRecorder {
 public:
  struct Message {
    UINT message;
    POINT at;       // on the screen; keys: none
    WPARAM wParam;  // the buttons held, or the key
  };

  explicit InputRecorder(RECT outer) {
    WNDCLASSW windowClass = {};
    windowClass.lpfnWndProc = &WindowProc;
    windowClass.hInstance = GetModuleHandleW(nullptr);
    windowClass.lpszClassName = L"QuarvelinTestInput";
    windowClass.hbrBackground = static_cast<HBRUSH>(GetStockObject(GRAY_BRUSH));
    RegisterClassW(&windowClass);
    window_.Reset(CreateWindowExW(WS_EX_TOPMOST, windowClass.lpszClassName, L"Input", WS_POPUP | WS_VISIBLE,
                                  outer.left, outer.top, outer.right - outer.left, outer.bottom - outer.top,
                                  nullptr, nullptr, windowClass.hInstance, this));
    SetForegroundWindow(window_.Get());
    PumpMessages(300);
    messages_.clear();
  }
  HWND Handle() const { return window_.Get(); }
  const std::vector<Message>& Messages() const { return messages_; }

 private:
  static LRESULT CALLBACK WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_NCCREATE)
      SetWindowLongPtrW(window, GWLP_USERDATA,
                        reinterpret_cast<LONG_PTR>(reinterpret_cast<CREATESTRUCTW*>(lParam)->lpCreateParams));
    auto* self = reinterpret_cast<InputRecorder*>(GetWindowLongPtrW(window, GWLP_USERDATA));
    if (self && message >= WM_MOUSEFIRST && message <= WM_MOUSELAST) {
      POINT at = {static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam))};
      ClientToScreen(window, &at);
      self->messages_.push_back({message, at, wParam});
    } else if (self && (message == WM_KEYDOWN || message == WM_KEYUP)) {
      self->messages_.push_back({message, {}, wParam});
    }
    return DefWindowProcW(window, message, wParam, lParam);
  }

  UniqueWindow window_;
  std::vector<Message> messages_;
};

// A drag on the left display arrives as a user's does: the press where the
// pointer is, moves with the button held to the new place, the release there;
// a key with Shift held is that key while Shift is down.
TEST_F(ThreeDisplays, TheDriversDragAndKeysArriveAsAUsersWould) {
  const Rect left = DisplayRect(kLeft);
  InputRecorder recorder({left.left, left.top, left.right, left.bottom});
  ASSERT_EQ(GetForegroundWindow(), recorder.Handle());
  const POINT from = {left.left + 10, left.top + 20}, to = {left.right - 30, left.bottom - 40};
  ASSERT_TRUE(PointerTo(from));
  Press(MouseButton::Left);
  ASSERT_TRUE(PointerTo(to));
  Release(MouseButton::Left);
  TypeKey(VK_RIGHT, VK_SHIFT);
  PumpMessages(300);

  std::vector<std::string> seen;
  for (const InputRecorder::Message& m : recorder.Messages()) {
    if (m.message == WM_MOUSEMOVE && !seen.empty() && seen.back().compare(0, 4, "move") == 0) seen.pop_back();
    const std::string at = std::to_string(m.at.x) + "," + std::to_string(m.at.y);
    switch (m.message) {
      case WM_MOUSEMOVE:
        seen.push_back("move " + at + ((m.wParam & MK_LBUTTON) ? " held" : ""));
        break;
      case WM_LBUTTONDOWN:
        seen.push_back("down " + at);
        break;
      case WM_LBUTTONUP:
        seen.push_back("up " + at);
        break;
      case WM_KEYDOWN:
        seen.push_back("key down " + std::to_string(m.wParam));
        break;
      case WM_KEYUP:
        seen.push_back("key up " + std::to_string(m.wParam));
        break;
      default:
        break;
    }
  }
  const std::string fromText = std::to_string(from.x) + "," + std::to_string(from.y);
  const std::string toText = std::to_string(to.x) + "," + std::to_string(to.y);
  EXPECT_EQ(seen, (std::vector<std::string>{
                      "move " + fromText, "down " + fromText, "move " + toText + " held", "up " + toText,
                      "key down " + std::to_string(VK_SHIFT), "key down " + std::to_string(VK_RIGHT),
                      "key up " + std::to_string(VK_RIGHT), "key up " + std::to_string(VK_SHIFT)}));
}

// The harness's input reaches the program's own windows on any display: the
// configuration window, moved onto the left display, closes on Esc and on a
// click on its Cancel button, and the run ends with nothing written.
TEST_F(ThreeDisplays, TheDriversInputReachesTheProgramOnTheLeftDisplay) {
  const Rect left = DisplayRect(kLeft);
  for (bool click : {false, true}) {
    SCOPED_TRACE(click ? "a click on Cancel" : "Esc");
    Installation installation(Format::Png);
    ProgramRun run(installation, "");
    const HWND main = run.WaitForWindow(L"TfrmMain");
    ASSERT_NE(main, nullptr) << "visible:" << Describe(run.Seen());
    SetWindowPos(main, HWND_TOPMOST, left.left + 40, left.top + 40, 0, 0, SWP_NOSIZE);
    SetForegroundWindow(main);
    PumpMessages(300);
    RECT placed;
    GetWindowRect(main, &placed);
    ASSERT_EQ(placed.left, left.left + 40);
    if (click) {
      const HWND cancel = GetDlgItem(main, IDCANCEL);
      ASSERT_NE(cancel, nullptr);
      RECT button;
      GetWindowRect(cancel, &button);
      ASSERT_TRUE(PointerTo({(button.left + button.right) / 2, (button.top + button.bottom) / 2}));
      Press(MouseButton::Left);
      Release(MouseButton::Left);
    } else {
      TypeKey(VK_ESCAPE);
    }
    ASSERT_TRUE(run.WaitForExit()) << "still running";
    EXPECT_EQ(run.ExitCode(), 0u);
    EXPECT_TRUE(installation.Pictures().empty());
  }
}

}  // namespace
