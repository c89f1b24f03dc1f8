#include "shell/special_folder_win32.h"

#include "base/errors.h"
#include "base/messages.h"
#include "shell/unique_pidl_win32.h"

std::string SpecialFolderPath(HWND owner, int csidl) {
  PIDLIST_ABSOLUTE raw = nullptr;
  HRESULT result = lazy::SHGetSpecialFolderLocation(owner, csidl, &raw);
  UniquePidl folder(raw);
  if (result != S_OK) throw EShellLinkError(messages::kErrorInGetSpecialFolderLocation);
  char path[MAX_PATH] = {};
  if (!lazy::SHGetPathFromIDListA(folder.get(), path) || path[0] == '\0')
    throw EShellLinkError(messages::kErrorInGetPathFromIDList);
  return path;
}
