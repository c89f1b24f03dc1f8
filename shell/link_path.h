#pragma once
// Splitting of 8-bit paths at "\" and ":" delimiters, aware of double-byte
// characters through the given lead-byte test.
#include <cstddef>
#include <string>

#include "base/dbcs.h"

// Everything after the last "\" or ":"; the whole text when there is neither.
std::string FileNamePart(const std::string& path, LeadByteTest isLead);

// Everything up to the last "\" or ":"; a final backslash is kept only for a
// root ("\", "C:\", "\\"). Empty when there is no delimiter.
std::string DirectoryPart(const std::string& path, LeadByteTest isLead);

// The text cut before the last dot of its file-name part; unchanged without one.
std::string RemoveExtension(const std::string& path, LeadByteTest isLead);

// The extension of the file-name part replaced by ".lnk", or ".lnk" appended.
std::string ChangeExtensionToLnk(const std::string& path, LeadByteTest isLead);

// The shell's path buffers hold 260 characters with the terminating zero.
constexpr size_t kMaxLinkPathLength = 259;

// folder + "\" + the target's file name with ".lnk" for its extension. Raises
// EShellLinkError when that is longer than kMaxLinkPathLength.
std::string LinkFilePath(const std::string& folder, const std::string& target, LeadByteTest isLead);
