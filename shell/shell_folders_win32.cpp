#include "shell/shell_folders_win32.h"

#include <shlobj.h>

#include <memory>
#include <vector>

#include "base/path_parts.h"
#include "base/system_error_win32.h"
#include "base/text.h"
#include "shell/shell_dlls_win32.h"
#include "shell/shell_link_error.h"

namespace {
// An item list from the shell, given back to the shell's allocator by its owner.
struct CoTaskMemDeleter {
  void operator()(void* memory) const noexcept { lazy::CoTaskMemFree(memory); }
};
using UniquePidl = std::unique_ptr<ITEMIDLIST, CoTaskMemDeleter>;

// UTF-8, of any length; empty when the item is no file-system folder or file.
std::string PathOfItem(PCIDLIST_ABSOLUTE item) {
  // Room for the longest path Windows knows, not just MAX_PATH.
  std::vector<wchar_t> path(32768, L'\0');
  if (!lazy::SHGetPathFromIDListEx(item, path.data(), static_cast<DWORD>(path.size()), 0))
    return std::string();
  return WideToUtf8(path.data());
}

// A folder the shell gives no path for: where it should be and why it cannot be
// had (the desktop folder removed, or on a drive that is not there). A folder
// that is none of the disk's (the drives, the printers) has neither.
std::string NoPathMessage(HWND owner, int csidl) {
  wchar_t expected[MAX_PATH] = L"";
  if (lazy::SHGetFolderPathW(owner, csidl | CSIDL_FLAG_DONT_VERIFY, nullptr, SHGFP_TYPE_CURRENT, expected) !=
      S_OK)
    return messages::kErrorInGetPathFromIDList;
  // Wine names the control panel C:\windows\system32\::{21EC2020-...}: a ":"
  // past the drive is in no folder of the disk.
  const std::string path = WideToUtf8(expected);
  if (path.empty() || HasCharacterNotAllowedInNames(path)) return messages::kErrorInGetPathFromIDList;
  const DWORD attributes = GetFileAttributesW(expected);
  std::string reason;
  if (attributes == INVALID_FILE_ATTRIBUTES)
    reason = LastErrorText("");
  else if (!(attributes & FILE_ATTRIBUTE_DIRECTORY))
    reason = SystemErrorText(ERROR_DIRECTORY);
  return messages::WithPathAndReason(messages::kErrorInGetPathFromIDList, path, reason);
}
}  // namespace

std::string SpecialFolderPath(HWND owner, int csidl) {
  PIDLIST_ABSOLUTE raw = nullptr;
  HRESULT result = lazy::SHGetSpecialFolderLocation(owner, csidl, &raw);
  UniquePidl folder(raw);
  if (result != S_OK) throw EShellLinkError(messages::kErrorInGetSpecialFolderLocation);
  const std::string path = PathOfItem(folder.get());
  if (path.empty()) throw EShellLinkError(NoPathMessage(owner, csidl));
  return path;
}

std::string PickFolder(HWND owner, const std::string& title) {
  const std::wstring wideTitle = Utf8ToWide(title);
  BROWSEINFOW browse = {};
  browse.hwndOwner = owner;
  browse.lpszTitle = wideTitle.c_str();
  browse.ulFlags = BIF_RETURNONLYFSDIRS;
  UniquePidl chosen(lazy::SHBrowseForFolderW(&browse));
  return chosen ? PathOfItem(chosen.get()) : std::string();
}
