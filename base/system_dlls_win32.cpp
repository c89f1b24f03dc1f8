#include "base/system_dlls_win32.h"

// Only for the declarations: each function's type is taken from its SDK
// declaration where the SDK has one for this target, so a bound function cannot
// be called with the wrong calling convention or arguments. Nothing here links
// against these libraries.
#include <dwmapi.h>

#include <string>

namespace {
// A system library from the system folder and nowhere else. Windows 7 without
// its 2011 loader update knows no LOAD_LIBRARY_SEARCH_SYSTEM32 and refuses the
// flag: there the full path does the same.
HMODULE LoadSystemLibrary(const wchar_t* library) {
  HMODULE module = LoadLibraryExW(library, nullptr, LOAD_LIBRARY_SEARCH_SYSTEM32);
  if (module || GetLastError() != ERROR_INVALID_PARAMETER) return module;
  wchar_t folder[MAX_PATH];
  UINT length = GetSystemDirectoryW(folder, MAX_PATH);
  if (length == 0 || length >= MAX_PATH) return nullptr;
  return LoadLibraryW((std::wstring(folder, length) + L"\\" + library).c_str());
}

}  // namespace

FARPROC SystemLibraryFunction(const wchar_t* library, const char* name) {
  HMODULE module = LoadSystemLibrary(library);
  return module ? GetProcAddress(module, name) : nullptr;
}

namespace {
// The function's address, bound once. COM, the shell and the common controls
// are part of every Windows: a missing one is a broken system, which ends the
// program with the system's error box.
template <typename Function>
Function* Bind(const wchar_t* library, const char* name) {
  Function* function = SystemFunction<Function>(library, name);
  if (!function) FatalAppExitA(0, name);
  return function;
}
}  // namespace

void LoadDllsFromSystemFolderOnly() noexcept {
  // Found at run time: Windows 7 has it only with the same loader update.
  HMODULE kernel = GetModuleHandleW(L"kernel32.dll");
  auto* setDefault = reinterpret_cast<decltype(::SetDefaultDllDirectories)*>(
      reinterpret_cast<void*>(kernel ? GetProcAddress(kernel, "SetDefaultDllDirectories") : nullptr));
  if (!setDefault || !setDefault(LOAD_LIBRARY_SEARCH_SYSTEM32)) SetDllDirectoryW(L"");
}

namespace lazy {

HRESULT CoInitializeEx(void* reserved, DWORD apartment) {
  static auto* function = Bind<decltype(::CoInitializeEx)>(L"ole32.dll", "CoInitializeEx");
  return function(reserved, apartment);
}

void CoUninitialize() {
  static auto* function = Bind<decltype(::CoUninitialize)>(L"ole32.dll", "CoUninitialize");
  function();
}

HRESULT CoCreateInstance(REFCLSID type, IUnknown* outer, DWORD context, REFIID interfaceId, void** object) {
  static auto* function = Bind<decltype(::CoCreateInstance)>(L"ole32.dll", "CoCreateInstance");
  return function(type, outer, context, interfaceId, object);
}

void CoTaskMemFree(void* memory) noexcept {
  static auto* function = Bind<decltype(::CoTaskMemFree)>(L"ole32.dll", "CoTaskMemFree");
  function(memory);
}

HRESULT SHGetSpecialFolderLocation(HWND owner, int folder, LPITEMIDLIST* list) {
  static auto* function =
      Bind<decltype(::SHGetSpecialFolderLocation)>(L"shell32.dll", "SHGetSpecialFolderLocation");
  return function(owner, folder, list);
}

BOOL SHGetPathFromIDListEx(PCIDLIST_ABSOLUTE list, PWSTR path, DWORD length, int options) {
  static auto* function = Bind<decltype(::SHGetPathFromIDListEx)>(L"shell32.dll", "SHGetPathFromIDListEx");
  return function(list, path, length, options);
}

HRESULT SHGetFolderPathW(HWND owner, int folder, HANDLE token, DWORD flags, LPWSTR path) {
  static auto* function = Bind<decltype(::SHGetFolderPathW)>(L"shell32.dll", "SHGetFolderPathW");
  return function(owner, folder, token, flags, path);
}

LPITEMIDLIST SHBrowseForFolderW(LPBROWSEINFOW browse) {
  static auto* function = Bind<decltype(::SHBrowseForFolderW)>(L"shell32.dll", "SHBrowseForFolderW");
  return function(browse);
}

BOOL InitCommonControlsEx(const INITCOMMONCONTROLSEX* classes) {
  static auto* function = Bind<decltype(::InitCommonControlsEx)>(L"comctl32.dll", "InitCommonControlsEx");
  return function(classes);
}

HRESULT DwmGetWindowAttribute(HWND window, DWORD attribute, void* value, DWORD size) {
  static auto* function =
      SystemFunction<decltype(::DwmGetWindowAttribute)>(L"dwmapi.dll", "DwmGetWindowAttribute");
  return function ? function(window, attribute, value, size) : E_NOTIMPL;
}

BOOL SetProcessDpiAwarenessContext(HANDLE context) {
  using Function = BOOL WINAPI(HANDLE);
  static auto* function = SystemFunction<Function>(L"user32.dll", "SetProcessDpiAwarenessContext");
  return function ? function(context) : FALSE;
}

HRESULT SetProcessDpiAwareness(int awareness) {
  using Function = HRESULT WINAPI(int);
  static auto* function = SystemFunction<Function>(L"shcore.dll", "SetProcessDpiAwareness");
  return function ? function(awareness) : E_NOTIMPL;
}

HANDLE SetThreadDpiAwarenessContext(HANDLE context) {
  using Function = HANDLE WINAPI(HANDLE);
  static auto* function = SystemFunction<Function>(L"user32.dll", "SetThreadDpiAwarenessContext");
  return function ? function(context) : nullptr;
}

}  // namespace lazy
