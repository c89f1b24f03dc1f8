#pragma once
// A hidden popup window of a class of the test's own, for a test that needs a
// window to be sent messages or to join a chain of the system's.
#include <windows.h>

// Registers the class once (a second registration fails harmlessly) and makes
// a window of it; nullptr when it cannot be made.
HWND CreateHiddenWindow(const wchar_t* className, WNDPROC procedure);
