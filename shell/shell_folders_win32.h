#pragma once
// The shell's folders: where a special folder is on disk, and the folder the
// user picks. Both come from the shell as item lists, whose paths are read here.
#include <windows.h>

#include <string>

// The file-system path of the special folder csidl, without a final backslash
// except for a root. Raises EShellLinkError when the shell cannot locate the
// folder or the folder has no file-system path: one that is missing (named,
// with the system's reason), or none of the disk's (the drives, the printers).
std::string SpecialFolderPath(HWND owner, int csidl);

// Shows the shell's folder picker, modal to owner (the caller disables its
// other windows), and returns the chosen folder's path; empty when the user
// cancels or chooses something that is no file-system folder.
std::string PickFolder(HWND owner, const std::string& title);
