#include "shell/folder_picker_win32.h"

#include <shlobj.h>

#include "base/text.h"
#include "shell/item_path_win32.h"
#include "shell/shell_dlls_win32.h"
#include "shell/unique_pidl_win32.h"

std::string PickFolder(HWND owner, const std::string& title) {
  const std::wstring wideTitle = Utf8ToWide(title);
  BROWSEINFOW browse = {};
  browse.hwndOwner = owner;
  browse.lpszTitle = wideTitle.c_str();
  browse.ulFlags = BIF_RETURNONLYFSDIRS;
  UniquePidl chosen(lazy::SHBrowseForFolderW(&browse));
  return chosen ? PathOfItem(chosen.get()) : std::string();
}
