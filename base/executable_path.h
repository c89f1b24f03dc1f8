#pragma once
#include <string>

// The running executable's full path as the system reports it for the process
// module, in UTF-8.
std::string ExecutablePath();
