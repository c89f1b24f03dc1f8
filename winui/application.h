#pragma once
// The application object: a hidden top-level window that carries the title and
// icon and stands for the program on the taskbar, the event loop, and the
// standard error report.
#include <windows.h>

#include <exception>
#include <map>
#include <memory>
#include <string>

#include "winui/base_window.h"

class TForm;

class TApplication : public BaseWindow {
 public:
  explicit TApplication(HINSTANCE instance);
  ~TApplication() override;

  HINSTANCE Instance() const { return instance_; }
  // The hidden window, made when first needed: a silent run that succeeds
  // never makes a window at all.
  HWND Handle();
  void SetTitle(const std::string& title);

  // Whether Run shows the main form first. Cleared by a run that shows nothing.
  bool ShowMainForm = true;

  // Builds the form's window and runs its creation handler. A failing handler
  // goes to the error report; a main form that will never be shown then ends
  // the program once the report is dismissed.
  void CreateForm(TForm& form);
  TForm* MainForm() const { return mainForm_; }

  // Takes messages until Terminate; waits without polling while there are none.
  void Run();
  // Handles the messages waiting now, as Run would, and returns.
  void ProcessMessages();
  void Terminate();
  bool Terminated() const { return terminated_; }

  // The standard error report: a stop-icon box owned by the hidden window and
  // captioned with the title; other windows of the program are disabled while
  // it is up.
  void ShowException(const std::exception& error);
  // For use inside a catch block, in window procedures and callbacks.
  void HandleException() noexcept;

  // The hidden window is visible, and with it the taskbar button, only while a
  // form of the program is.
  void FormVisibilityChanged();

  // The window class of the forms named so, registered on first use and
  // unregistered with the application.
  const WindowClass& FormClass(const wchar_t* name);

 protected:
  bool HandleMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) override;
  void ReportException() noexcept override;

 private:
  void Minimize();
  void Restore();
  void Dispatch(MSG& message);
  // With the first window class: a silent run that succeeds makes no window
  // and needs no icon.
  void LoadIcons();

  HINSTANCE instance_;
  // The program's icon at the system's large and small icon sizes.
  HICON icon_ = nullptr;
  HICON smallIcon_ = nullptr;
  std::string title_;
  std::unique_ptr<WindowClass> ownClass_;
  std::map<std::wstring, std::unique_ptr<WindowClass>> formClasses_;
  TForm* mainForm_ = nullptr;
  bool terminated_ = false;
};
