#pragma once
// Paths and settings are 8-bit text in the system's ANSI code page; messages are
// UTF-8. These conversions sit at that border.
#include <string>

// ANSI code page text (a path) to UTF-8 for a message. Natively the file system
// already speaks UTF-8, so the text passes unchanged.
std::string AnsiToUtf8(const std::string& ansi);

// Lower case by the ANSI code page's rules (natively: ASCII letters only).
std::string AnsiLowerCase(const std::string& text);

#ifdef _WIN32
std::wstring Utf8ToWide(const std::string& utf8);
std::wstring AnsiToWide(const std::string& ansi);
std::string WideToUtf8(const std::wstring& wide);
#endif
