#pragma once
// A path as the "W" file functions take it.
#include <string>

// The UTF-8 path in UTF-16. A path too long for the plain form (from 248
// characters, where creating a folder already fails) is made a full name first,
// as the system makes a plain one ("." and ".." resolved, "/" as "\", trailing
// dots and blanks dropped), and then gets the "\\?\" prefix that lifts the
// limit, "\\?\UNC\" for a network path: the prefix turns that clean-up off.
std::wstring WidePath(const std::string& path);

// The path's full name as the user reads and types it ("." and ".." resolved,
// from the drive or the server, no "\\?\" prefix); the path as it is where the
// system cannot make one.
std::wstring FullWidePath(const std::string& path);
