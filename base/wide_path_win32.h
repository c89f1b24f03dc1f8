#pragma once
// A path as the "W" file functions take it.
#include <string>

// The UTF-8 path in UTF-16. A full path too long for the plain form (from 248
// characters, where creating a folder already fails) gets the "\\?\" prefix
// that lifts the limit, "\\?\UNC\" for a network path; "/" becomes "\" there,
// as the prefix turns off the system's own clean-up.
std::wstring WidePath(const std::string& path);
