#pragma once
// The base of every window of the program, and its one window procedure. The
// object learns its window at WM_NCCREATE, before any message that could need
// it; every message then goes to HandleMessage, and an exception goes to
// ReportException, never into Windows' own frames.
#include <windows.h>

#include <string>

#include "base/handles_win32.h"

// A registered window class whose procedure is BaseWindow's, unregistered by
// its destructor (after the last window of the class is gone).
class WindowClass {
 public:
  // Raises EOSError when the class cannot be registered.
  WindowClass(HINSTANCE instance, std::wstring name, HICON icon, HICON smallIcon, HCURSOR cursor,
              HBRUSH background);
  ~WindowClass();
  WindowClass(const WindowClass&) = delete;
  WindowClass& operator=(const WindowClass&) = delete;

  const wchar_t* Name() const { return name_.c_str(); }
  HINSTANCE Instance() const { return instance_; }

 private:
  HINSTANCE instance_;
  std::wstring name_;
};

class BaseWindow {
 public:
  BaseWindow() = default;
  virtual ~BaseWindow();
  BaseWindow(const BaseWindow&) = delete;
  BaseWindow& operator=(const BaseWindow&) = delete;

  bool HandleAllocated() const { return static_cast<bool>(window_); }

 protected:
  // Makes this object's window; raises EOSError when Windows refuses.
  void CreateWindowOf(const WindowClass& windowClass, DWORD exStyle, const std::string& caption, DWORD style,
                      int x, int y, int width, int height, HWND owner);
  // Destroys the window now, its messages still handled; the object stays.
  void DestroyOwnWindow();
  HWND Window() const { return window_.Get(); }

  // The messages this window handles; false leaves one to DefWindowProc.
  virtual bool HandleMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) = 0;
  // Shows an exception that a handler let out.
  virtual void ReportException() noexcept = 0;

 private:
  friend class WindowClass;
  static LRESULT CALLBACK Procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) noexcept;

  UniqueWindow window_;
};
