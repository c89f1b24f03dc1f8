#include <windows.h>

#include <type_traits>

#include "base/unique_file.h"

static_assert(std::is_same_v<FileHandle, HANDLE>);

void CloseFile::operator()(FileHandle file) const {
  CloseHandle(file);
}
