#include "winui/application.h"

#include "base/errors.h"
#include "base/messages.h"
#include "base/system_error_win32.h"
#include "base/text.h"
#include "winui/form.h"
#include "winui/task_windows.h"

namespace {
constexpr wchar_t kClassName[] = L"TApplication";

// The image of the program's icon made for the size the system asks for, not a
// scaled one; shared, so the system frees it.
HICON ProgramIcon(HINSTANCE instance, int widthMetric, int heightMetric) {
  const int width = GetSystemMetrics(widthMetric), height = GetSystemMetrics(heightMetric);
  HANDLE icon = LoadImageW(instance, L"MAINICON", IMAGE_ICON, width, height, LR_SHARED);
  if (!icon) icon = LoadImageW(nullptr, MAKEINTRESOURCEW(32512), IMAGE_ICON, width, height, LR_SHARED);
  return static_cast<HICON>(icon);
}
}  // namespace

TApplication::TApplication(HINSTANCE instance) : instance_(instance) {}

TApplication::~TApplication() {
  // Windows first, then the classes they belong to.
  DestroyOwnWindow();
}

HWND TApplication::Handle() {
  if (HandleAllocated()) return Window();
  if (!ownClass_) {
    LoadIcons();
    ownClass_ = std::make_unique<WindowClass>(instance_, kClassName, icon_, smallIcon_, nullptr, nullptr);
  }
  // A captioned popup of no size: it has a taskbar button while shown and is
  // never seen itself.
  CreateWindowOf(*ownClass_, 0, title_, WS_POPUP | WS_CAPTION | WS_CLIPSIBLINGS | WS_SYSMENU | WS_MINIMIZEBOX,
                 GetSystemMetrics(SM_CXSCREEN) / 2, GetSystemMetrics(SM_CYSCREEN) / 2, 0, 0, nullptr);
  return Window();
}

const WindowClass& TApplication::FormClass(const wchar_t* name) {
  std::unique_ptr<WindowClass>& registered = formClasses_[name];
  if (!registered) {
    LoadIcons();
    registered = std::make_unique<WindowClass>(instance_, name, icon_, smallIcon_,
                                               LoadCursorW(nullptr, MAKEINTRESOURCEW(32512)),  // IDC_ARROW
                                               reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1));
  }
  return *registered;
}

void TApplication::LoadIcons() {
  if (icon_) return;
  icon_ = ProgramIcon(instance_, SM_CXICON, SM_CYICON);
  smallIcon_ = ProgramIcon(instance_, SM_CXSMICON, SM_CYSMICON);
}

void TApplication::SetTitle(const std::string& title) {
  title_ = title;
  if (HandleAllocated()) SetWindowTextW(Handle(), Utf8ToWide(title).c_str());
}

void TApplication::CreateForm(TForm& form) {
  if (!mainForm_) mainForm_ = &form;
  try {
    form.FormCreate();
  } catch (const std::exception& error) {
    ShowException(error);
    if (&form == mainForm_ && !ShowMainForm) Terminate();
  }
}

void TApplication::Run() {
  if (ShowMainForm && mainForm_ && !terminated_) mainForm_->Show();
  MSG message;
  while (!terminated_ && GetMessageW(&message, nullptr, 0, 0) > 0) Dispatch(message);
}

void TApplication::ProcessMessages() {
  MSG message;
  while (!terminated_ && PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
    if (message.message == WM_QUIT) {
      terminated_ = true;
      break;
    }
    Dispatch(message);
  }
}

void TApplication::Dispatch(MSG& message) {
  // The dialog manager gives the main form its keyboard: Tab, arrows, Enter,
  // Esc and the accelerator letters.
  HWND dialog = mainForm_ && mainForm_->HandleAllocated() ? mainForm_->Handle() : nullptr;
  if (dialog && IsDialogMessageW(dialog, &message)) return;
  TranslateMessage(&message);
  DispatchMessageW(&message);
}

void TApplication::Terminate() {
  terminated_ = true;
  PostQuitMessage(0);
}

void TApplication::ShowException(const std::exception& error) {
  DisabledTaskWindows disabled;
  MessageBoxW(Handle(), Utf8ToWide(WithClosingPeriod(error.what())).c_str(), Utf8ToWide(title_).c_str(),
              MB_OK | MB_ICONERROR);
}

void TApplication::HandleException() noexcept {
  try {
    throw;
  } catch (const std::exception& error) {
    try {
      ShowException(error);
    } catch (...) {
    }
  } catch (...) {
  }
}

void TApplication::FormVisibilityChanged() {
  if (!HandleAllocated()) return;
  bool anyVisible = mainForm_ && mainForm_->Visible();
  if (anyVisible != (IsWindowVisible(Handle()) != FALSE))
    ShowWindow(Handle(), anyVisible ? SW_SHOWNOACTIVATE : SW_HIDE);
}

void TApplication::Minimize() {
  ShowOwnedPopups(Handle(), FALSE);
  ShowWindow(Handle(), SW_MINIMIZE);
}

void TApplication::Restore() {
  ShowWindow(Handle(), SW_RESTORE);
  ShowOwnedPopups(Handle(), TRUE);
  if (mainForm_ && mainForm_->Visible()) SetActiveWindow(mainForm_->Handle());
}

void TApplication::ReportException() noexcept {
  HandleException();
}

bool TApplication::HandleMessage(UINT message, WPARAM wParam, LPARAM, LRESULT& result) {
  result = 0;
  switch (message) {
    case WM_SYSCOMMAND:
      switch (wParam & 0xFFF0) {
        case SC_MINIMIZE:
          Minimize();
          return true;
        case SC_RESTORE:
          Restore();
          return true;
        case SC_CLOSE:
          if (mainForm_) mainForm_->Close();
          return true;
      }
      return false;
    case WM_CLOSE:
      if (mainForm_) mainForm_->Close();
      return true;
    case WM_ACTIVATE:
    case WM_SETFOCUS:
      // The hidden window passes the activation on to the form it stands for.
      if (mainForm_ && mainForm_->Visible() && IsWindowEnabled(mainForm_->Handle()) &&
          (message == WM_SETFOCUS || LOWORD(wParam) != WA_INACTIVE))
        SetActiveWindow(mainForm_->Handle());
      return true;
  }
  return false;
}
