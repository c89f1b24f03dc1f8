#pragma once
// A top-level window of the program, owned by the application's hidden window.
#include <windows.h>

#include <string>

#include "base/handles_win32.h"

class TApplication;

struct FormStyle {
  const wchar_t* className;
  std::string caption;  // UTF-8
  int clientWidth;
  int clientHeight;
  DWORD style;
  DWORD exStyle;
};

class TForm {
 public:
  explicit TForm(TApplication& application) : application_(application) {}
  virtual ~TForm() = default;
  TForm(const TForm&) = delete;
  TForm& operator=(const TForm&) = delete;

  // The window, made when first needed (a form that is never shown never makes one).
  HWND Handle();
  bool HandleAllocated() const { return static_cast<bool>(window_); }
  TApplication& Application() const { return application_; }

  // Runs once the form object is complete, before it could ever be shown.
  virtual void FormCreate() {}
  // Fills the form (FormShow), then makes it visible.
  void Show();
  void Close();
  bool Visible() const;

 protected:
  virtual FormStyle Style() const = 0;
  // Builds the child controls, once, before the form is first shown.
  virtual void CreateControls() {}
  virtual void FormShow() {}
  // Messages the form handles itself; return false to leave one to Windows.
  virtual bool HandleMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result);

 private:
  void CreateHandle();
  void GreySystemMenu(HMENU menu);
  static LRESULT CALLBACK WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) noexcept;

  TApplication& application_;
  UniqueWindow window_;
  bool controlsCreated_ = false;
};
