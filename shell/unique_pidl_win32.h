#pragma once
// An item list from the shell, given back to the shell's allocator by its owner.
#include <shlobj.h>
#include <windows.h>

#include <memory>

#include "shell/shell_dlls_win32.h"

struct CoTaskMemDeleter {
  void operator()(void* memory) const noexcept { lazy::CoTaskMemFree(memory); }
};

using UniquePidl = std::unique_ptr<ITEMIDLIST, CoTaskMemDeleter>;
