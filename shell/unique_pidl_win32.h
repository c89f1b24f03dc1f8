#pragma once
// An item list from the shell, given back to the shell's allocator by its owner.
#include <shlobj.h>
#include <windows.h>

#include <memory>

struct CoTaskMemDeleter {
  void operator()(void* memory) const noexcept { CoTaskMemFree(memory); }
};

using UniquePidl = std::unique_ptr<ITEMIDLIST, CoTaskMemDeleter>;
