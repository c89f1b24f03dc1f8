#include "shell/shell_dlls_win32.h"

#include "base/system_dlls_win32.h"

namespace lazy {

HRESULT CoCreateInstance(REFCLSID type, IUnknown* outer, DWORD context, REFIID interfaceId, void** object) {
  static auto* function =
      RequiredSystemFunction<decltype(::CoCreateInstance)>(L"ole32.dll", "CoCreateInstance");
  return function(type, outer, context, interfaceId, object);
}

void CoTaskMemFree(void* memory) noexcept {
  static auto* function = RequiredSystemFunction<decltype(::CoTaskMemFree)>(L"ole32.dll", "CoTaskMemFree");
  function(memory);
}

HRESULT SHGetSpecialFolderLocation(HWND owner, int folder, LPITEMIDLIST* list) {
  static auto* function = RequiredSystemFunction<decltype(::SHGetSpecialFolderLocation)>(
      L"shell32.dll", "SHGetSpecialFolderLocation");
  return function(owner, folder, list);
}

BOOL SHGetPathFromIDListEx(PCIDLIST_ABSOLUTE list, PWSTR path, DWORD length, int options) {
  static auto* function =
      RequiredSystemFunction<decltype(::SHGetPathFromIDListEx)>(L"shell32.dll", "SHGetPathFromIDListEx");
  return function(list, path, length, options);
}

HRESULT SHGetFolderPathW(HWND owner, int folder, HANDLE token, DWORD flags, LPWSTR path) {
  static auto* function =
      RequiredSystemFunction<decltype(::SHGetFolderPathW)>(L"shell32.dll", "SHGetFolderPathW");
  return function(owner, folder, token, flags, path);
}

LPITEMIDLIST SHBrowseForFolderW(LPBROWSEINFOW browse) {
  static auto* function =
      RequiredSystemFunction<decltype(::SHBrowseForFolderW)>(L"shell32.dll", "SHBrowseForFolderW");
  return function(browse);
}

}  // namespace lazy
