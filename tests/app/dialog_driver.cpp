#include "tests/app/dialog_driver.h"

#include <commctrl.h>

#include "base/text.h"
#include "tests/shell/link_test_support_win32.h"
#include "tests/support/time_scale.h"

namespace {
struct ThreadBoxSearch {
  HWND found = nullptr;
};

BOOL CALLBACK FindVisibleBox(HWND window, LPARAM search) {
  wchar_t className[16] = {};
  GetClassNameW(window, className, 16);
  if (lstrcmpW(className, L"#32770") == 0 && IsWindowVisible(window)) {
    reinterpret_cast<ThreadBoxSearch*>(search)->found = window;
    return FALSE;
  }
  return TRUE;
}

std::wstring WindowText(HWND window) {
  wchar_t text[1024] = {};
  GetWindowTextW(window, text, 1024);
  return text;
}

BOOL CALLBACK CollectStaticText(HWND child, LPARAM texts) {
  wchar_t className[16] = {};
  GetClassNameW(child, className, 16);
  if (lstrcmpiW(className, L"Static") == 0)
    reinterpret_cast<std::vector<std::wstring>*>(texts)->push_back(WindowText(child));
  return TRUE;
}

bool WaitFor(const std::function<bool()>& condition, DWORD timeoutMs) {
  const DWORD start = GetTickCount();
  while (!condition()) {
    if (GetTickCount() - start > ScaledMs(timeoutMs)) return false;
    Sleep(20);
  }
  return true;
}
}  // namespace

void TypeText(const std::string& text) {
  for (char c : text) {
    SHORT key = VkKeyScanA(c);
    PressKey(LOBYTE(key), (HIBYTE(key) & 1) ? unsigned{kShift} : 0u);
  }
}

void ClickAt(POINT screen) {
  SetCursorPos(screen.x, screen.y);
  Send({MouseInput(MOUSEEVENTF_LEFTDOWN), MouseInput(MOUSEEVENTF_LEFTUP)});
}

void Click(HWND window) {
  RECT rect;
  GetWindowRect(window, &rect);
  ClickAt({(rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2});
}

DialogSession::DialogSession(const std::string& settingsFile, int pixelsPerInch)
    : application(GetModuleHandleW(nullptr)), form(application, {"quarvelin.exe"}, settingsFile) {
  application.SetTitle("Quarvelin v3");
  if (pixelsPerInch) form.SetPixelsPerInch(pixelsPerInch);
  application.CreateForm(form);
}

DialogSession::~DialogSession() {
  // The program ends with its window; a test thread goes on, so the quit
  // message a closed window left behind must not reach the next run.
  MSG message;
  while (PeekMessageW(&message, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE)) {
  }
}

bool DialogSession::Show() {
  form.Show();
  return PumpUntil([this] {
    return GetForegroundWindow() == form.Handle() && GetFocus() && IsChild(form.Handle(), GetFocus());
  });
}

bool DialogSession::PumpUntil(const std::function<bool()>& condition, DWORD timeoutMs) {
  const DWORD start = GetTickCount();
  for (;;) {
    application.ProcessMessages();
    if (condition()) return true;
    if (GetTickCount() - start > ScaledMs(timeoutMs)) return false;
    MsgWaitForMultipleObjects(0, nullptr, FALSE, 10, QS_ALLINPUT);
  }
}

void DialogSession::Settle() {
  // Quiet for three turns in a row: what the input caused has been handled.
  int quietTurns = 0;
  const DWORD start = GetTickCount();
  while (quietTurns < 3 && GetTickCount() - start < ScaledMs(2000)) {
    application.ProcessMessages();
    quietTurns = GetQueueStatus(QS_ALLINPUT) & 0xFFFF ? 0 : quietTurns + 1;
    Sleep(10);
  }
}

void DialogSession::Press(WORD virtualKey, unsigned modifiers) {
  PressKey(virtualKey, modifiers);
  Settle();
}

void DialogSession::Type(const std::string& text) {
  TypeText(text);
  Settle();
}

bool DialogSession::TabTo(HWND control) {
  for (int i = 0; i < 16 && GetFocus() != control; ++i) Press(VK_TAB);
  return GetFocus() == control;
}

std::string DialogSession::NameOf(HWND window) {
  if (!window) return "(no window)";
  const std::pair<HWND, const char*> names[] = {
      {form.Handle(), "frmMain"},
      {application.Handle(), "Application"},
      {form.rgCapture.Item(0).Handle(), "&Screen"},
      {form.rgCapture.Item(1).Handle(), "&Window"},
      {form.rgCapture.Item(2).Handle(), "&All Screens"},
      {form.rgCapture.Item(3).Handle(), "Screen &Under Pointer"},
      {form.rgCapture.Item(4).Handle(), "Re&gion"},
      {form.rgFormat.Item(0).Handle(), "&BMP Format"},
      {form.rgFormat.Item(1).Handle(), "&JPEG Format"},
      {form.rgFormat.Item(2).Handle(), "&PNG Format"},
      {form.rgFormat.Item(3).Handle(), "WebP For&mat"},
      {form.editPath.Handle(), "editPath"},
      {form.btnBrowse.Handle(), "btnBrowse"},
      {form.editPrefix.Handle(), "editPrefix"},
      {form.cbNameByDateTime.Handle(), "Name by Date and &Time"},
      {form.cbCopyToClipboard.Handle(), "C&lipboard"},
      {form.cbCopyPath.Handle(), "Copy Pat&h"},
      {form.cbCapturePointer.Handle(), "&Include Mouse Pointer"},
      {form.cbBeep.Handle(), "Beep When Do&ne"},
      {form.hkHotKey.Handle(), "hkHotKey"},
      {form.editDelay.Handle(), "editDelay"},
      {form.udDelay.Handle(), "udDelay"},
      {form.btnShortcut.Handle(), "btnShortcut"},
      {form.btnOK.Handle(), "btnOK"},
      {form.btnCancel.Handle(), "btnCancel"},
  };
  for (const auto& name : names)
    if (name.first == window) return name.second;
  return "another window";
}

ModalBoxWatcher::ModalBoxWatcher(DWORD uiThread, HWND mainForm, Answer answer, DWORD timeoutMs)
    : thread_([=] { Watch(uiThread, mainForm, answer, timeoutMs); }) {}

ModalBoxWatcher::~ModalBoxWatcher() {
  thread_.join();
}

void ModalBoxWatcher::Watch(DWORD uiThread, HWND mainForm, const Answer& answer, DWORD timeoutMs) {
  ThreadBoxSearch search;
  WaitFor(
      [&] {
        EnumThreadWindows(uiThread, &FindVisibleBox, reinterpret_cast<LPARAM>(&search));
        return search.found != nullptr;
      },
      timeoutMs);
  HWND box = search.found;
  if (box) {
    seen_.window = box;
    seen_.caption = WindowText(box);
    seen_.owner = GetWindow(box, GW_OWNER);
    seen_.ownerFormEnabled = IsWindowEnabled(mainForm) != FALSE;
    EnumChildWindows(box, &CollectStaticText, reinterpret_cast<LPARAM>(&seen_.staticTexts));
    seen_.messageText = WindowText(GetDlgItem(box, 0xFFFF));
    answer(box);
    if (!WaitFor([box] { return !IsWindow(box); }, timeoutMs)) {
      rescued_ = true;
      PressBoxButton(box, IDCANCEL);
      WaitFor([box] { return !IsWindow(box); }, timeoutMs);
    }
  }
  finished_ = true;
}

void PressBoxButton(HWND box, int id) {
  PostMessageW(box, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), reinterpret_cast<LPARAM>(GetDlgItem(box, id)));
}

std::string PathHint(TfrmMain& form) {
  wchar_t text[1024] = {};
  TOOLINFOW tool = {};
  tool.cbSize = sizeof tool;
  tool.hwnd = form.Handle();
  tool.uId = reinterpret_cast<UINT_PTR>(form.editPath.Handle());
  tool.lpszText = text;
  SendMessageW(form.editPathHint.Handle(), TTM_GETTEXTW, 1024, reinterpret_cast<LPARAM>(&tool));
  return WideToUtf8(text);
}

WORD HotKeyShown(TfrmMain& form) {
  return LOWORD(SendMessageW(form.hkHotKey.Handle(), HKM_GETHOTKEY, 0, 0));
}

std::string ExecutableDirectory() {
  const std::string executable = RunningExecutable();
  return executable.substr(0, executable.rfind('\\') + 1);
}

bool WholeTextSelected(HWND edit) {
  DWORD start = 0, end = 0;
  SendMessageA(edit, EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
  return start == 0 && end == static_cast<DWORD>(GetWindowTextLengthA(edit));
}
