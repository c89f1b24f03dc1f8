#include "base/system_dlls_win32.h"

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

void LoadDllsFromSystemFolderOnly() noexcept {
  // Found at run time: Windows 7 has it only with the same loader update.
  HMODULE kernel = GetModuleHandleW(L"kernel32.dll");
  auto* setDefault = reinterpret_cast<decltype(::SetDefaultDllDirectories)*>(
      reinterpret_cast<void*>(kernel ? GetProcAddress(kernel, "SetDefaultDllDirectories") : nullptr));
  if (!setDefault || !setDefault(LOAD_LIBRARY_SEARCH_SYSTEM32)) SetDllDirectoryW(L"");
}
