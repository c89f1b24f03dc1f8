#pragma once
// Whether a file or a folder of that name exists. Paths are UTF-8, of any length.
#include <string>

bool FileExists(const std::string& path);  // a file, not a directory
bool DirectoryExists(const std::string& path);
