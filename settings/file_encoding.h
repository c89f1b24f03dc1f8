#pragma once
// How a settings file's text is stored, told from its bytes.
#include <string>

enum class FileEncoding {
  Ansi,             // the system's ANSI code page, as the profile functions write a new file
  Utf16Le,          // UTF-16LE after its byte-order mark, which the profile functions keep
  Utf16LeUnmarked,  // UTF-16LE without a mark, which the profile functions take for ANSI
  Utf16Be,          // UTF-16BE after its mark, as Notepad offers it; the profile functions
                    // are made for little-endian text only
  Utf8,             // as a text editor saves it: with its byte-order mark, or valid UTF-8 beyond ASCII
};

// ASCII alone is ANSI: it reads the same either way, and the profile functions
// keep writing it as it is.
FileEncoding DetectFileEncoding(const std::string& bytes);

// Whether the profile functions read and write a file of this encoding as it is;
// every other one is read from a UTF-16LE copy and made UTF-16LE before a save.
bool ProfileFunctionsKeep(FileEncoding encoding);

// The text of a file in one of the UTF-16 encodings, without its mark, in code
// units of the machine's order. A last odd byte is no character and is left out.
std::u16string Utf16Text(const std::string& bytes, FileEncoding encoding);
