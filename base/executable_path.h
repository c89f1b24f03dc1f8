#pragma once
#include <string>

// The running executable's full path as the system reports it for the process
// module (ANSI code page text).
std::string ExecutablePath();
