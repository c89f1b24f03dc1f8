#pragma once
// Where the shortcut file of a target goes.
#include <cstddef>
#include <string>

// The shell's path buffers hold 260 UTF-16 characters with the terminating zero.
constexpr size_t kMaxLinkPathLength = 259;

// folder + "\" + the target's file name with ".lnk" for its extension. Raises
// EShellLinkError when that is longer than kMaxLinkPathLength characters.
std::string LinkFilePath(const std::string& folder, const std::string& target);
