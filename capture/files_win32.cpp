#include <windows.h>

#include "base/path_exists.h"
#include "base/wide_path_win32.h"
#include "capture/file_errors.h"
#include "capture/files.h"

namespace {
HANDLE Open(const std::string& path, DWORD disposition) {
  return CreateFileW(WidePath(path).c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr, disposition,
                     FILE_ATTRIBUTE_NORMAL, nullptr);
}
}  // namespace

OutputFile OutputFile::Create(const std::string& path) {
  HANDLE file = Open(path, CREATE_ALWAYS);
  if (file == INVALID_HANDLE_VALUE) ThrowCannotCreate(path);
  return OutputFile(path, reinterpret_cast<intptr_t>(file));
}

OutputFile OutputFile::CreateNew(const std::string& path) {
  HANDLE file = Open(path, CREATE_NEW);
  if (file != INVALID_HANDLE_VALUE) return OutputFile(path, reinterpret_cast<intptr_t>(file));
  DWORD error = GetLastError();
  if ((error == ERROR_FILE_EXISTS || error == ERROR_ALREADY_EXISTS) && FileExists(path))
    return OutputFile(path, -1);
  ThrowCannotCreate(path);
}

void OutputFile::Write(const void* data, size_t size) {
  DWORD written = 0;
  BOOL ok = WriteFile(reinterpret_cast<HANDLE>(handle_), data, static_cast<DWORD>(size), &written, nullptr);
  if (!ok || written != size) ThrowWriteError();
}

void OutputFile::Discard() noexcept {
  if (handle_ == -1) return;
  Close();
  DeleteFileW(WidePath(path_).c_str());
}

void OutputFile::Close() noexcept {
  if (handle_ != -1) CloseHandle(reinterpret_cast<HANDLE>(handle_));
  handle_ = -1;
}
