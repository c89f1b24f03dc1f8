#pragma once
// Splitting of UTF-8 paths at "\" and ":" delimiters.
#include <string>

// Everything after the last "\" or ":"; the whole text when there is neither.
std::string FileNamePart(const std::string& path);

// Everything up to the last "\" or ":"; a final backslash is kept only for a
// root ("\", "C:\", "\\"). Empty when there is no delimiter.
std::string ExtractFileDir(const std::string& path);

// Everything up to and including the last "\" or ":"; empty when there is none.
std::string ExtractFilePath(const std::string& path);

// The text cut before the last dot of its file-name part; unchanged without one.
std::string RemoveExtension(const std::string& path);

// The extension of the file-name part replaced by extension, or extension appended.
std::string ChangeFileExt(const std::string& path, const std::string& extension);

// True when path holds a character that Windows allows in no file or folder
// name: * ? " < > | anywhere, or a ":" past the drive ("C:") and past a "\\?\"
// prefix. NTFS takes such a ":" as the start of a stream inside another file, so
// the file would be written where no one sees it.
bool HasCharacterNotAllowedInNames(const std::string& path);

// True when the last component of path names a device that Windows keeps in
// every folder: CON, PRN, AUX, NUL, CONIN$, CONOUT$, COM1 to COM9 and LPT1 to
// LPT9 (the digit may also be ¹, ² or ³), in any letter case, alone or before a
// dot, blanks before that dot and dots and blanks at the end ignored. Windows
// opens the device for such a name ("NUL.000.jpg" is NUL), so no file of that
// name can be made, and the device seems to be an existing file.
bool NamesReservedDevice(const std::string& path);
