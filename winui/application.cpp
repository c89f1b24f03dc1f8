#include "winui/application.h"

#include "base/errors.h"
#include "base/system_error_win32.h"
#include "base/text.h"
#include "winui/form.h"
#include "winui/message_text.h"
#include "winui/task_windows.h"

namespace {
constexpr wchar_t kClassName[] = L"TApplication";
}  // namespace

TApplication::TApplication(HINSTANCE instance) : instance_(instance) {
  icon_ = LoadIconW(instance, L"MAINICON");
  if (!icon_) icon_ = LoadIconW(nullptr, MAKEINTRESOURCEW(32512));  // IDI_APPLICATION
}

HWND TApplication::Handle() {
  if (window_) return window_.Get();
  WNDCLASSEXW windowClass = {};
  windowClass.cbSize = sizeof windowClass;
  windowClass.lpfnWndProc = &WindowProc;
  windowClass.hInstance = instance_;
  windowClass.hIcon = icon_;
  windowClass.lpszClassName = kClassName;
  if (!RegisterClassExW(&windowClass) && GetLastError() != ERROR_CLASS_ALREADY_EXISTS) ThrowLastError();
  // A captioned popup of no size: it has a taskbar button while shown and is
  // never seen itself.
  HWND window = CreateWindowExW(0, kClassName, Utf8ToWide(title_).c_str(),
                                WS_POPUP | WS_CAPTION | WS_CLIPSIBLINGS | WS_SYSMENU | WS_MINIMIZEBOX,
                                GetSystemMetrics(SM_CXSCREEN) / 2, GetSystemMetrics(SM_CYSCREEN) / 2, 0, 0,
                                nullptr, nullptr, instance_, this);
  if (!window) ThrowLastError();
  window_.Reset(window);
  return window;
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

LRESULT CALLBACK TApplication::WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) noexcept {
  if (message == WM_NCCREATE) {
    auto* create = reinterpret_cast<CREATESTRUCTW*>(lParam);
    SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(create->lpCreateParams));
  }
  auto* self = reinterpret_cast<TApplication*>(GetWindowLongPtrW(window, GWLP_USERDATA));
  // Messages sent while CreateWindowEx runs arrive before window_ is set, and
  // HandleMessage answers through window_: the default handling serves them.
  if (!self || !self->window_) return DefWindowProcW(window, message, wParam, lParam);
  try {
    return self->HandleMessage(message, wParam, lParam);
  } catch (...) {
    self->HandleException();
    return 0;
  }
}

LRESULT TApplication::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_SYSCOMMAND:
      switch (wParam & 0xFFF0) {
        case SC_MINIMIZE:
          Minimize();
          return 0;
        case SC_RESTORE:
          Restore();
          return 0;
        case SC_CLOSE:
          if (mainForm_) mainForm_->Close();
          return 0;
      }
      break;
    case WM_CLOSE:
      if (mainForm_) mainForm_->Close();
      return 0;
    case WM_ACTIVATE:
    case WM_SETFOCUS:
      // The hidden window passes the activation on to the form it stands for.
      if (mainForm_ && mainForm_->Visible() && IsWindowEnabled(mainForm_->Handle()) &&
          (message == WM_SETFOCUS || LOWORD(wParam) != WA_INACTIVE))
        SetActiveWindow(mainForm_->Handle());
      return 0;
  }
  return DefWindowProcW(window_.Get(), message, wParam, lParam);
}
