#pragma once
// The moments staged_silent_run marks on its way through one silent run, and the
// block of shared memory it leaves them in for silent_run_bench, which started
// it: the performance counter's readings, one for each moment as it passed.
#include <windows.h>

namespace silent_run_marks {

enum Mark {
  kEntry,          // the executable's entry point: the loader done (the DLLs, the manifest's context)
  kWinMain,        // the C runtime and the static initialisers done
  kArguments,      // the DLL search path, the executable's path and the command line
  kDpiAwareness,   // the process's DPI awareness
  kApplication,    // the application object: its title and icons, no window
  kMainForm,       // the main window's object, not yet a window
  kSettings,       // the INI file read
  kCaptureSystem,  // the window system's parts, the thread per-monitor aware
  kBusyCursor,     // the busy cursor on: the first call that needs the display, whose driver Wine starts then
  kSource,         // the part of the screen to copy and the screen's DC
  kCopy,           // the white picture and the blit
  kHdrLookUp,      // the displays with HDR on looked for
  kNaming,         // the first free name claimed
  kWrite,          // the picture written into it and the file closed
  kFinish,         // the picture freed, the DC released, the beep, the default cursor
  kEventLoop,      // termination asked for and the event loop's one turn
  kTornDown,       // the main window and the application gone
  kCount
};

// What each mark ends, for the table: the stage between it and the one before.
inline const char* const kStageNames[kCount] = {
    "loader: process start to entry point",
    "C runtime + static initialisers",
    "DLL search path, command line",
    "DPI awareness",
    "application (title, icons)",
    "main window object",
    "settings (INI file)",
    "capture system (per-monitor thread)",
    "busy cursor (the display's driver started)",
    "screen's DC and place",
    "copy (white DIB + blit)",
    "HDR look-up",
    "naming (first free number)",
    "write + close",
    "picture freed, DC released, beep, cursor",
    "termination + event loop",
    "windows and classes gone",
};

struct Block {
  LONGLONG at[kCount];
  LONGLONG returning;  // the last reading, as WinMain returns: after it, the process's exit
};

}  // namespace silent_run_marks
