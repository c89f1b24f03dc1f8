#pragma once
#include <windows.h>

#include <string>

// The system's text for an error code, in UTF-8, without the line break at its
// end; empty when the system has none.
std::string SystemErrorText(DWORD code);

// Raises EOSError with the system's text for GetLastError().
[[noreturn]] void ThrowLastError();
