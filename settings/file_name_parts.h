#pragma once
// Splitting a Windows path held as ANSI code page text. In a double-byte code page
// (Shift-JIS) the second byte of a character may be '\\' or '.', so the scan steps
// over whole characters; isLeadByte tells which bytes begin a two-byte character.
#include <string>

using LeadBytePredicate = bool (*)(unsigned char byte);

// The text up to and including its last backslash or colon; empty when it has none.
std::string ExtractFilePath(const std::string& fileName, LeadBytePredicate isLeadByte);

// The file name with its extension (from the last dot of the name, a dot in a
// directory does not count) replaced by extension, or extension appended when it has none.
std::string ChangeFileExt(const std::string& fileName, const std::string& extension,
                          LeadBytePredicate isLeadByte);
