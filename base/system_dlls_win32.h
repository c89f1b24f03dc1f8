#pragma once
// COM, the shell and the common controls serve only the configuration window,
// and the desktop window manager only a window capture. Their few functions are
// bound on first use, so that a run that never needs them does not load them.
// So are the DPI awareness calls, which only later versions of Windows have.
#include <windows.h>
// After windows.h, which they rely on.
#include <commctrl.h>
#include <objbase.h>
#include <shlobj.h>

// Makes the system folder the only place DLLs load from, so that a DLL planted
// beside the program (say, in a Downloads folder) is never loaded. Call first
// thing at start.
void LoadDllsFromSystemFolderOnly() noexcept;

// A function of a library in the system folder, loaded there on first use; null
// where the library or the function is missing. For the callers that bind a
// library only some runs need (the HDR path's: hdr/hdr_dlls_win32.h).
FARPROC SystemLibraryFunction(const wchar_t* library, const char* name);

// The same as a function of the type the SDK declares it with (or that its
// caller writes out), so that it cannot be called with the wrong arguments.
template <typename Function>
Function* SystemFunction(const wchar_t* library, const char* name) {
  return reinterpret_cast<Function*>(reinterpret_cast<void*>(SystemLibraryFunction(library, name)));
}

namespace lazy {
HRESULT CoInitializeEx(void* reserved, DWORD apartment);
void CoUninitialize();
HRESULT CoCreateInstance(REFCLSID type, IUnknown* outer, DWORD context, REFIID interfaceId, void** object);
void CoTaskMemFree(void* memory) noexcept;
HRESULT SHGetSpecialFolderLocation(HWND owner, int folder, LPITEMIDLIST* list);
BOOL SHGetPathFromIDListEx(PCIDLIST_ABSOLUTE list, PWSTR path, DWORD length, int options);
HRESULT SHGetFolderPathW(HWND owner, int folder, HANDLE token, DWORD flags, LPWSTR path);
LPITEMIDLIST SHBrowseForFolderW(LPBROWSEINFOW browse);
BOOL InitCommonControlsEx(const INITCOMMONCONTROLSEX* classes);
// The desktop window manager's view of a window; E_NOTIMPL where there is none.
HRESULT DwmGetWindowAttribute(HWND window, DWORD attribute, void* value, DWORD size);
// Where this Windows lacks the call: FALSE, E_NOTIMPL or null. Their types are
// written out here, as the SDK declares them only for later Windows than the
// program's own target (a context is a DPI_AWARENESS_CONTEXT, an awareness a
// PROCESS_DPI_AWARENESS).
BOOL SetProcessDpiAwarenessContext(HANDLE context);   // Windows 10 1703
HRESULT SetProcessDpiAwareness(int awareness);        // Windows 8.1
HANDLE SetThreadDpiAwarenessContext(HANDLE context);  // Windows 10 1607
}  // namespace lazy
