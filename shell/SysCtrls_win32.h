#pragma once
// TShellLink on Windows: the shell's link object filled with the values of one
// shortcut, which then saves itself.
#include <shlobj.h>
#include <windows.h>

#include <cstdint>
#include <string>

struct ShellLinkValues {
  std::string description;
  std::string target;
  std::string workDir;
  std::string arguments;
  uint16_t hotKey;  // the shell's hot-key word
  int showCmd;
};

// Raises what a failed creation of the shell's link object means:
// EIntfCastError when the object it made is no IShellLinkW, else the COM error.
void CheckShellLinkCreated(HRESULT created);

// Sets description, path, working directory, arguments, hot key, show command and
// icon (icon 0 of the target), in that order, then saves to linkPath. Raises
// EShellLinkError when the link has no IPersistFile or the save fails (naming
// linkPath and the system's reason).
void WriteShellLink(IShellLinkW* link, const ShellLinkValues& values, const std::string& linkPath);
