#include "winui/system_dlls.h"

#include <cstdlib>

namespace {
// The function's address, bound once. The three are system libraries: a missing
// one is a broken Windows, which ends the program with the system's error box.
template <typename Function>
Function* Bind(const char* library, const char* name) {
  HMODULE module = LoadLibraryA(library);
  FARPROC address = module ? GetProcAddress(module, name) : nullptr;
  if (!address) FatalAppExitA(0, name);
  return reinterpret_cast<Function*>(reinterpret_cast<void*>(address));
}
}  // namespace

namespace lazy {

HRESULT CoInitializeEx(void* reserved, DWORD apartment) {
  static auto* function = Bind<HRESULT WINAPI(void*, DWORD)>("ole32.dll", "CoInitializeEx");
  return function(reserved, apartment);
}

void CoUninitialize() {
  static auto* function = Bind<void WINAPI()>("ole32.dll", "CoUninitialize");
  function();
}

HRESULT CoCreateInstance(REFCLSID type, IUnknown* outer, DWORD context, REFIID interfaceId, void** object) {
  static auto* function =
      Bind<HRESULT WINAPI(REFCLSID, IUnknown*, DWORD, REFIID, void**)>("ole32.dll", "CoCreateInstance");
  return function(type, outer, context, interfaceId, object);
}

void CoTaskMemFree(void* memory) noexcept {
  static auto* function = Bind<void WINAPI(void*)>("ole32.dll", "CoTaskMemFree");
  function(memory);
}

HRESULT SHGetSpecialFolderLocation(HWND owner, int folder, LPITEMIDLIST* list) {
  static auto* function =
      Bind<HRESULT WINAPI(HWND, int, LPITEMIDLIST*)>("shell32.dll", "SHGetSpecialFolderLocation");
  return function(owner, folder, list);
}

BOOL SHGetPathFromIDListA(LPCITEMIDLIST list, LPSTR path) {
  static auto* function = Bind<BOOL WINAPI(LPCITEMIDLIST, LPSTR)>("shell32.dll", "SHGetPathFromIDListA");
  return function(list, path);
}

LPITEMIDLIST SHBrowseForFolderA(LPBROWSEINFOA browse) {
  static auto* function = Bind<LPITEMIDLIST WINAPI(LPBROWSEINFOA)>("shell32.dll", "SHBrowseForFolderA");
  return function(browse);
}

BOOL InitCommonControlsEx(const INITCOMMONCONTROLSEX* classes) {
  static auto* function =
      Bind<BOOL WINAPI(const INITCOMMONCONTROLSEX*)>("comctl32.dll", "InitCommonControlsEx");
  return function(classes);
}

}  // namespace lazy
