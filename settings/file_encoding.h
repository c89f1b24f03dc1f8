#pragma once
// How a settings file's text is stored, told from its bytes.
#include <string>

enum class FileEncoding {
  Ansi,     // the system's ANSI code page, as the profile functions write a new file
  Utf16Le,  // UTF-16LE after its byte-order mark, which the profile functions keep
  Utf8,     // as a text editor saves it: with its byte-order mark, or valid UTF-8 beyond ASCII
};

// ASCII alone is ANSI: it reads the same either way, and the profile functions
// keep writing it as it is.
FileEncoding DetectFileEncoding(const std::string& bytes);
