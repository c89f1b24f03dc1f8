#include "shell/item_path_win32.h"

#include <vector>

#include "base/text.h"
#include "shell/shell_dlls_win32.h"

std::string PathOfItem(PCIDLIST_ABSOLUTE item) {
  // Room for the longest path Windows knows, not just MAX_PATH.
  std::vector<wchar_t> path(32768, L'\0');
  if (!lazy::SHGetPathFromIDListEx(item, path.data(), static_cast<DWORD>(path.size()), 0))
    return std::string();
  return WideToUtf8(path.data());
}
