#include "pictures/unnamed_file_win32.h"

#include <atomic>
#include <cstdio>
#include <cstring>
#include <vector>

#include "base/path_exists.h"
#include "base/wide_path_win32.h"
#include "pictures/file_errors.h"

namespace {
bool NameTaken(DWORD error) {
  return error == ERROR_FILE_EXISTS || error == ERROR_ALREADY_EXISTS;
}

// No picture's extension is .tmp, so the naming never takes it, and the
// process's number keeps two runs apart.
std::string UnnamedFileName(const std::string& folder) {
  static std::atomic<unsigned> made(0);
  char name[64];
  std::snprintf(name, sizeof name, "~quarvelin-%lu-%u.tmp", static_cast<unsigned long>(GetCurrentProcessId()),
                made++);
  return folder + name;
}
}  // namespace

UniqueFile CreateUnnamedFileIn(const std::string& folder, DWORD share, DWORD flags, std::string& path) {
  for (;;) {
    path = UnnamedFileName(folder);
    UniqueFile file(CreateFileW(WidePath(path).c_str(), GENERIC_READ | GENERIC_WRITE | DELETE, share, nullptr,
                                CREATE_NEW, FILE_ATTRIBUTE_NORMAL | flags, nullptr));
    // A name left by another program: the next one.
    if (file || !NameTaken(GetLastError())) return file;
  }
}

std::string FolderOf(const std::string& path) {
  const size_t end = path.find_last_of("\\/:");
  return end == std::string::npos ? std::string() : path.substr(0, end + 1);
}

bool MarkForDeletion(HANDLE file, bool remove) {
  FILE_DISPOSITION_INFO disposition = {static_cast<BOOLEAN>(remove ? TRUE : FALSE)};
  return SetFileInformationByHandle(file, FileDispositionInfo, &disposition, sizeof disposition) != 0;
}

UniqueFile CopyIntoFileMarkedForDeletion(HANDLE from, const std::string& folder, const std::string& shownName,
                                         std::string& path) {
  UniqueFile copy = CreateUnnamedFileIn(folder, 0, 0, path);
  if (!copy) ThrowCannotCreate(shownName);
  if (!MarkForDeletion(copy.Get(), true)) {
    copy.Reset();
    DeleteFileW(WidePath(path).c_str());
    ThrowCannotCreate(shownName);
  }
  LARGE_INTEGER start = {};
  if (!SetFilePointerEx(from, start, nullptr, FILE_BEGIN)) ThrowWriteError();
  std::vector<unsigned char> chunk(1 << 20);
  for (;;) {
    DWORD read = 0;
    if (!ReadFile(from, chunk.data(), static_cast<DWORD>(chunk.size()), &read, nullptr)) ThrowWriteError();
    if (read == 0) return copy;
    DWORD written = 0;
    if (!WriteFile(copy.Get(), chunk.data(), read, &written, nullptr) || written != read) ThrowWriteError();
  }
}

bool RenameWithoutReplacing(HANDLE file, const std::string& path) {
  if (!MarkForDeletion(file, false)) ThrowCannotCreate(path);
  const std::wstring wide = WidePath(path);
  std::vector<unsigned char> buffer(sizeof(FILE_RENAME_INFO) + wide.size() * sizeof(wchar_t));
  auto* rename = reinterpret_cast<FILE_RENAME_INFO*>(buffer.data());
  rename->ReplaceIfExists = FALSE;
  rename->RootDirectory = nullptr;
  rename->FileNameLength = static_cast<DWORD>(wide.size() * sizeof(wchar_t));
  std::memcpy(rename->FileName, wide.c_str(), (wide.size() + 1) * sizeof(wchar_t));
  if (SetFileInformationByHandle(file, FileRenameInfo, rename, static_cast<DWORD>(buffer.size())))
    return true;
  const DWORD error = GetLastError();
  MarkForDeletion(file, true);
  return TakenOrRefused(path, error);
}

bool TakenOrRefused(const std::string& path, DWORD error) {
  if (NameTaken(error) && FileExists(path)) return false;
  ThrowCannotCreate(path);
}
