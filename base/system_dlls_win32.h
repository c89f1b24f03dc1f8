#pragma once
// Libraries only some runs need (COM, the shell and the common controls for the
// configuration window, the desktop window manager for a window capture, the
// DPI awareness calls of later Windows) are bound on first use, each beside the
// code that calls it, so that a run that never needs one does not load it.
// This is the one way they are bound: from the system folder and nowhere else.
#include <windows.h>

// Makes the system folder the only place DLLs load from, so that a DLL planted
// beside the program (say, in a Downloads folder) is never loaded. Call first
// thing at start.
void LoadDllsFromSystemFolderOnly() noexcept;

// A function of a library in the system folder, loaded there on first use; null
// where the library or the function is missing.
FARPROC SystemLibraryFunction(const wchar_t* library, const char* name);

// The same as a function of the type the SDK declares it with (or that its
// caller writes out), so that it cannot be called with the wrong arguments.
template <typename Function>
Function* SystemFunction(const wchar_t* library, const char* name) {
  return reinterpret_cast<Function*>(reinterpret_cast<void*>(SystemLibraryFunction(library, name)));
}

// A function of a library that is part of every Windows (COM, the shell, the
// common controls): a missing one is a broken system, which ends the program
// with the system's error box.
template <typename Function>
Function* RequiredSystemFunction(const wchar_t* library, const char* name) {
  Function* function = SystemFunction<Function>(library, name);
  if (!function) FatalAppExitA(0, name);
  return function;
}
