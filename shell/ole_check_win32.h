#pragma once
// COM results turned into the program's exceptions.
#include <windows.h>

#include <string>

// The system's text for code, UTF-8, without the line break at its end; the
// number when the system has no text for it.
std::string OleErrorMessage(HRESULT code);

// Raises EOleSysError when result is a failure.
void OleCheck(HRESULT result);
