#pragma once
// A top-level window of the program, owned by the application's hidden window.
#include <windows.h>

#include <string>

#include "winui/base_window.h"

class TApplication;

// What a form is made from: its window class, caption, the client size it was
// designed at, and its window styles.
struct FormDesign {
  const wchar_t* className;
  std::string caption;  // UTF-8
  int clientWidth;
  int clientHeight;
  DWORD style;
  DWORD exStyle;
};

class TForm : public BaseWindow {
 public:
  explicit TForm(TApplication& application) : application_(application) {}

  // The window, made when first needed (a form that is never shown never makes one).
  HWND Handle();
  TApplication& Application() const { return application_; }

  // Runs once the form object is complete, before it could ever be shown.
  virtual void FormCreate() {}
  // Fills the form (FormShow), then makes it visible.
  void Show();
  void Close();
  bool Visible() const;

 protected:
  virtual FormDesign Design() const = 0;
  // Builds the child controls, once, before the form is first shown.
  virtual void CreateControls() {}
  virtual void FormShow() {}
  // The client area made this size, the frame around it as the design's styles
  // draw it: for a form whose size follows its font.
  void SetClientSize(int width, int height);
  // Messages the form handles itself; return false to leave one to Windows.
  bool HandleMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) override;
  void ReportException() noexcept override;

 private:
  void CreateHandle();
  void GreySystemMenu(HMENU menu);

  TApplication& application_;
  bool controlsCreated_ = false;
};
