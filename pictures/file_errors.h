#pragma once
// Raising the output-file errors, shared by the POSIX and Win32 file layers.
#include <string>

[[noreturn]] void ThrowCannotCreate(const std::string& path);
[[noreturn]] void ThrowWriteError();
