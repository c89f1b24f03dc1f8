#pragma once
// Whether a file or a folder of that name exists: code-page paths through the
// Win32 "A" functions on Windows, plain POSIX natively.
#include <string>

bool FileExists(const std::string& path);  // a file, not a directory
bool DirectoryExists(const std::string& path);
