#include "shell/folder_picker_win32.h"

#include <shlobj.h>

#include "base/system_dlls_win32.h"
#include "shell/unique_pidl_win32.h"

std::string PickFolder(HWND owner, const std::string& title) {
  BROWSEINFOA browse = {};
  browse.hwndOwner = owner;
  browse.lpszTitle = title.c_str();
  browse.ulFlags = BIF_RETURNONLYFSDIRS;
  UniquePidl chosen(lazy::SHBrowseForFolderA(&browse));
  if (!chosen) return std::string();
  char path[MAX_PATH + 1] = {};
  if (!lazy::SHGetPathFromIDListA(chosen.get(), path)) return std::string();
  return path;
}
