#pragma once
// The application object: a hidden top-level window that carries the title and
// icon and stands for the program on the taskbar, the event loop, and the
// standard error report.
#include <windows.h>

#include <exception>
#include <string>

#include "base/handles_win32.h"

class TForm;

class TApplication {
 public:
  explicit TApplication(HINSTANCE instance);
  TApplication(const TApplication&) = delete;
  TApplication& operator=(const TApplication&) = delete;

  HINSTANCE Instance() const { return instance_; }
  // The hidden window, made when first needed: a silent run that succeeds
  // never makes a window at all.
  HWND Handle();
  bool HandleAllocated() const { return static_cast<bool>(window_); }
  HICON Icon() const { return icon_; }
  const std::string& Title() const { return title_; }  // UTF-8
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

 private:
  static LRESULT CALLBACK WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) noexcept;
  LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam);
  void Minimize();
  void Restore();
  void Dispatch(MSG& message);

  HINSTANCE instance_;
  HICON icon_;
  std::string title_;
  UniqueWindow window_;
  TForm* mainForm_ = nullptr;
  bool terminated_ = false;
};
