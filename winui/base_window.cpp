#include "winui/base_window.h"

#include <utility>

#include "base/system_error_win32.h"
#include "base/text.h"

WindowClass::WindowClass(HINSTANCE instance, std::wstring name, HICON icon, HICON smallIcon, HCURSOR cursor,
                         HBRUSH background)
    : instance_(instance), name_(std::move(name)) {
  WNDCLASSEXW windowClass = {};
  windowClass.cbSize = sizeof windowClass;
  windowClass.lpfnWndProc = &BaseWindow::Procedure;
  windowClass.hInstance = instance_;
  windowClass.hIcon = icon;
  windowClass.hIconSm = smallIcon;
  windowClass.hCursor = cursor;
  windowClass.hbrBackground = background;
  windowClass.lpszClassName = name_.c_str();
  if (!RegisterClassExW(&windowClass)) ThrowLastError();
}

WindowClass::~WindowClass() {
  UnregisterClassW(name_.c_str(), instance_);
}

BaseWindow::~BaseWindow() {
  // The derived object is gone: the window's last messages go to the default
  // handling, not to a handler of an object that no longer exists.
  if (window_) {
    SetWindowLongPtrW(window_.Get(), GWLP_USERDATA, 0);
    window_.Reset();
  }
}

void BaseWindow::CreateWindowOf(const WindowClass& windowClass, DWORD exStyle, const std::string& caption,
                                DWORD style, int x, int y, int width, int height, HWND owner) {
  if (!CreateWindowExW(exStyle, windowClass.Name(), Utf8ToWide(caption).c_str(), style, x, y, width, height,
                       owner, nullptr, windowClass.Instance(), this))
    ThrowLastError();
}

void BaseWindow::DestroyOwnWindow() {
  window_.Reset();
}

LRESULT CALLBACK BaseWindow::Procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) noexcept {
  BaseWindow* self;
  if (message == WM_NCCREATE) {
    self = static_cast<BaseWindow*>(reinterpret_cast<CREATESTRUCTW*>(lParam)->lpCreateParams);
    SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(self));
    self->window_.Reset(window);
  } else {
    self = reinterpret_cast<BaseWindow*>(GetWindowLongPtrW(window, GWLP_USERDATA));
  }
  // A few messages (WM_GETMINMAXINFO) come before WM_NCCREATE.
  if (!self) return DefWindowProcW(window, message, wParam, lParam);
  if (message == WM_NCDESTROY) {
    // The window is gone, whoever destroyed it (a failed creation, the system).
    SetWindowLongPtrW(window, GWLP_USERDATA, 0);
    self->window_.Abandon();
    return DefWindowProcW(window, message, wParam, lParam);
  }
  try {
    LRESULT result = 0;
    if (self->HandleMessage(message, wParam, lParam, result)) return result;
  } catch (...) {
    self->ReportException();
    return 0;
  }
  return DefWindowProcW(window, message, wParam, lParam);
}
