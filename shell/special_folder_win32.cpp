#include "shell/special_folder_win32.h"

#include "shell/item_path_win32.h"
#include "shell/shell_link_error.h"
#include "shell/unique_pidl_win32.h"

std::string SpecialFolderPath(HWND owner, int csidl) {
  PIDLIST_ABSOLUTE raw = nullptr;
  HRESULT result = lazy::SHGetSpecialFolderLocation(owner, csidl, &raw);
  UniquePidl folder(raw);
  if (result != S_OK) throw EShellLinkError(messages::kErrorInGetSpecialFolderLocation);
  const std::string path = PathOfItem(folder.get());
  if (path.empty()) throw EShellLinkError(messages::kErrorInGetPathFromIDList);
  return path;
}
