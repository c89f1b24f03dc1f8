#pragma once
#include <windows.h>

#include <string>

// The file-system path of the special folder csidl, without a final backslash
// except for a root. Raises EShellLinkError when the shell cannot locate the
// folder or the folder has no file-system path: one that is missing (named,
// with the system's reason), or none of the disk's (the drives, the printers).
std::string SpecialFolderPath(HWND owner, int csidl);
