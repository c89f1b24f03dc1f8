#pragma once
// COM's link object and the shell's folder calls serve only the configuration
// window: bound on first use from the system folder (base/system_dlls_win32.h).
#include <windows.h>
// After windows.h, which they rely on.
#include <objbase.h>
#include <shlobj.h>

namespace lazy {
HRESULT CoCreateInstance(REFCLSID type, IUnknown* outer, DWORD context, REFIID interfaceId, void** object);
void CoTaskMemFree(void* memory) noexcept;
HRESULT SHGetSpecialFolderLocation(HWND owner, int folder, LPITEMIDLIST* list);
BOOL SHGetPathFromIDListEx(PCIDLIST_ABSOLUTE list, PWSTR path, DWORD length, int options);
HRESULT SHGetFolderPathW(HWND owner, int folder, HANDLE token, DWORD flags, LPWSTR path);
LPITEMIDLIST SHBrowseForFolderW(LPBROWSEINFOW browse);
}  // namespace lazy
