#pragma once
// The owner of every open file: a HANDLE on Windows, a descriptor elsewhere.
// Both say "no file" with -1 (INVALID_HANDLE_VALUE), which is what a failed open returns.
#include "base/unique_handle.h"

#ifdef _WIN32
using FileHandle = void*;  // HANDLE, without <windows.h>
#else
using FileHandle = int;
#endif

struct CloseFile {
  void operator()(FileHandle file) const;
};
using UniqueFile = UniqueHandle<FileHandle, CloseFile, -1>;
