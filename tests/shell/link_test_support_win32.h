#pragma once
// Helpers for the shortcut tests under Wine: the shell's folders, folder
// listings and a shortcut read back through the shell.
#include <windows.h>

#include <ostream>
#include <set>
#include <string>

#include "base/com_apartment_win32.h"

// The file-system path of a special folder, asked of the shell by another route
// than the component's.
std::string FolderPath(int csidl);

// The names in a folder, "." and ".." left out.
std::set<std::string> ListFolder(const std::string& folder);

std::string RunningExecutable();

struct LinkContents {
  std::string description;
  std::string path;
  std::string workDir;
  std::string arguments;
  WORD hotKey = 0;
  int showCmd = 0;  // as stored in the file
  std::string iconPath;
  int iconIndex = -1;
};
bool operator==(const LinkContents& a, const LinkContents& b);
std::ostream& operator<<(std::ostream& out, const LinkContents& contents);

// Loads a .lnk file into a new shell link object; fails the test when it cannot.
LinkContents ReadLink(const std::string& linkPath);
