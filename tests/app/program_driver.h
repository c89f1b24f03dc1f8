#pragma once
// Drives the built program from outside with real input, for tests of what it
// shows on the screen and what a user does there:
//   Installation installation(Format::Png);           // a copy with its settings (installation.h)
//   ProgramRun run(installation, "/s");                // started, every window it shows watched
//   HWND shown = run.WaitForWindow(L"TfrmMain");       // a visible top-level window of that class
//   PointerTo({x, y});                                  // screen coordinates, any display
//   Press(MouseButton::Left); PointerTo({x2, y2}); Release(MouseButton::Left);
//   TypeKey(VK_ESCAPE); TypeKey(VK_RIGHT, VK_SHIFT);   // a key, alone or with a modifier held
//   ASSERT_TRUE(run.WaitForExit(30000));               // false while it still runs
//   run.ExitCode(); run.Seen();                        // its exit code, every window it showed
//   PicturePixelsOf(installation.Output() + "Screen000.png", Format::Png);
// The input goes through the system's input queue (SendInput), as a mouse's and a
// keyboard's does: to the window under the pointer, and to the one with the
// keyboard focus. Every wait is scaled by QV_TIME_SCALE; a run still going when
// its ProgramRun goes is killed.
#include <windows.h>

#include <string>
#include <vector>

#include "tests/app/installation.h"
#include "tests/app/process_child.h"
#include "tests/app/process_windows.h"

class ProgramRun {
 public:
  ProgramRun(const Installation& installation, const std::string& arguments);

  // Null when no such window shows within timeoutMs or the run ends first.
  HWND WaitForWindow(const std::wstring& className, DWORD timeoutMs = 30000);
  // False when it still runs after timeoutMs (it is left running).
  bool WaitForExit(DWORD timeoutMs = 30000);
  DWORD ExitCode() const { return child_.ExitCode(); }
  const std::vector<SeenWindow>& Seen() const { return watcher_.Seen(); }

 private:
  ChildProcess child_;
  WindowWatcher watcher_;
};

enum class MouseButton { Left, Right };

// Puts the pointer there and sends the move; false when it is not there then
// (off every display: the system keeps the pointer on them).
bool PointerTo(POINT at);
void Press(MouseButton button);
void Release(MouseButton button);
// Down and up, with `held` (VK_SHIFT, VK_CONTROL; 0: none) down around it.
void TypeKey(WORD key, WORD held = 0);
