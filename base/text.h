#pragma once
// Text inside the program is UTF-8: paths, settings values, window texts and
// messages alike. On Windows it becomes UTF-16 at the system's "W" functions,
// and only there.
#include <cstddef>
#include <string>

// The text without blanks and control characters (codes up to 32) at either end.
std::string TrimText(const std::string& text);

// ASCII letters lower-cased, every other byte as it is.
std::string AsciiLowerCase(const std::string& text);

// How many UTF-16 characters the UTF-8 text makes: one for each character, two
// for one beyond the Basic Multilingual Plane (an emoji, say).
size_t Utf16Length(const std::string& utf8);

#ifdef _WIN32
std::wstring Utf8ToWide(const std::string& utf8);
std::string WideToUtf8(const std::wstring& wide);
// Text of the ANSI code page (an old settings file's bytes) to UTF-16.
std::wstring AnsiToWide(const std::string& ansi);
// Whether the system's ANSI code page holds the UTF-8 text exactly.
bool AnsiCodePageHolds(const std::string& utf8);
#endif
