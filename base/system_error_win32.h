#pragma once
// The one route from a failing Win32 or COM call to the program's exceptions,
// carrying the system's own text.
#include <windows.h>

#include <string>

// The system's text for an error code, in UTF-8, without the line break at its
// end; empty when the system has none.
std::string SystemErrorText(DWORD code);

// The system's text for GetLastError(); fallback when there is no error code or
// no text for it.
std::string LastErrorText(const std::string& fallback);

// Raises EOSError with the system's text for GetLastError().
[[noreturn]] void ThrowLastError();

// The system's text for a COM result; its number when the system has no text.
std::string OleErrorMessage(HRESULT code);

// Raises EOleSysError when result is a failure.
void OleCheck(HRESULT result);
