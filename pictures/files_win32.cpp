#include <windows.h>

#include "base/path_exists.h"
#include "base/wide_path_win32.h"
#include "pictures/file_errors.h"
#include "pictures/files.h"

namespace {
UniqueFile Open(const std::string& path, DWORD disposition) {
  return UniqueFile(CreateFileW(WidePath(path).c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr, disposition,
                                FILE_ATTRIBUTE_NORMAL, nullptr));
}
}  // namespace

OutputFile OutputFile::Create(const std::string& path) {
  UniqueFile file = Open(path, CREATE_ALWAYS);
  if (!file) ThrowCannotCreate(path);
  return OutputFile(path, std::move(file));
}

OutputFile OutputFile::CreateNew(const std::string& path) {
  UniqueFile file = Open(path, CREATE_NEW);
  if (file) return OutputFile(path, std::move(file));
  DWORD error = GetLastError();
  if ((error == ERROR_FILE_EXISTS || error == ERROR_ALREADY_EXISTS) && FileExists(path))
    return OutputFile(path, std::move(file));
  ThrowCannotCreate(path);
}

void OutputFile::Write(const void* data, size_t size) {
  DWORD written = 0;
  BOOL ok = WriteFile(file_.Get(), data, static_cast<DWORD>(size), &written, nullptr);
  if (!ok || written != size) ThrowWriteError();
}

void OutputFile::Discard() noexcept {
  if (!file_) return;
  file_.Reset();
  DeleteFileW(WidePath(path_).c_str());
}
