#include <windows.h>

#include <atomic>
#include <cstdio>
#include <cstring>
#include <vector>

#include "base/path_exists.h"
#include "base/wide_path_win32.h"
#include "pictures/file_errors.h"
#include "pictures/files.h"

namespace {
UniqueFile Open(const std::string& path, DWORD access, DWORD share, DWORD disposition, DWORD flags) {
  return UniqueFile(CreateFileW(WidePath(path).c_str(), access, share, nullptr, disposition,
                                FILE_ATTRIBUTE_NORMAL | flags, nullptr));
}

bool NameTaken(DWORD error) {
  return error == ERROR_FILE_EXISTS || error == ERROR_ALREADY_EXISTS;
}

// The folder part of path, with its separator: the unnamed file is made there,
// on the same volume as the name it is given.
std::string FolderOf(const std::string& path) {
  const size_t end = path.find_last_of("\\/:");
  return end == std::string::npos ? std::string() : path.substr(0, end + 1);
}

// "~quarvelin-<process>-<n>.tmp": no picture's extension is .tmp, so the
// naming never takes it, and the process's number keeps two runs apart.
std::string UnnamedFileName(const std::string& folder) {
  static std::atomic<unsigned> made(0);
  char name[64];
  std::snprintf(name, sizeof name, "~quarvelin-%lu-%u.tmp", static_cast<unsigned long>(GetCurrentProcessId()),
                made++);
  return folder + name;
}

// A new file under an unnamed file's name; no file is replaced. Empty when
// none can be made there, with the system's error.
UniqueFile CreateUnnamedIn(const std::string& folder, DWORD share, DWORD flags, std::string& path) {
  for (;;) {
    path = UnnamedFileName(folder);
    UniqueFile file = Open(path, GENERIC_READ | GENERIC_WRITE | DELETE, share, CREATE_NEW, flags);
    // A name left by another program: the next one.
    if (file || !NameTaken(GetLastError())) return file;
  }
}

bool MarkForDeletion(HANDLE file, bool remove) {
  FILE_DISPOSITION_INFO disposition = {static_cast<BOOLEAN>(remove ? TRUE : FALSE)};
  return SetFileInformationByHandle(file, FileDispositionInfo, &disposition, sizeof disposition) != 0;
}

// After a name was refused: false when a file has it, so that the caller
// tries another; a folder there, or anything else, is a name no file gets.
bool TakenOrRefused(const std::string& path, DWORD error) {
  if (NameTaken(error) && FileExists(path)) return false;
  ThrowCannotCreate(path);
}
}  // namespace

OutputFile OutputFile::Create(const std::string& path) {
  UniqueFile file = Open(path, GENERIC_READ | GENERIC_WRITE, 0, CREATE_ALWAYS, 0);
  if (!file) ThrowCannotCreate(path);
  return OutputFile(path, std::move(file), Naming::Named);
}

// The file is doomed from the moment it exists (FILE_FLAG_DELETE_ON_CLOSE,
// which no later call can take back on Windows before 10): the system removes
// it when its handle closes, the process's end included. It becomes a picture
// through a second name, a hard link, made only once it is whole; the doomed
// first name then goes with the handle. Others may open it to make that link
// (FILE_SHARE_DELETE), but not write to it.
OutputFile OutputFile::CreateUnnamed(const std::string& nearName) {
  std::string path;
  UniqueFile file = CreateUnnamedIn(FolderOf(nearName), FILE_SHARE_DELETE, FILE_FLAG_DELETE_ON_CLOSE, path);
  if (!file) ThrowCannotCreate(nearName);
  return OutputFile(path, std::move(file), Naming::Linked);
}

void OutputFile::Write(const void* data, size_t size) {
  DWORD written = 0;
  BOOL ok = WriteFile(file_.Get(), data, static_cast<DWORD>(size), &written, nullptr);
  if (!ok || written != size) ThrowWriteError();
}

bool OutputFile::Publish(const std::string& path) {
  if (naming_ == Naming::Linked) {
    // Fails where any file or folder has the name: never a replacement.
    if (CreateHardLinkW(WidePath(path).c_str(), WidePath(path_).c_str(), nullptr)) {
      path_ = path;
      naming_ = Naming::Named;
      return true;
    }
    const DWORD error = GetLastError();
    if (NameTaken(error)) return TakenOrRefused(path, error);
    // A file system with one name per file (FAT, exFAT, some network shares):
    // the picture moves into a file that can be renamed.
    MoveIntoRenamableFile(path);
  }
  // Marked for deletion until the moment it is renamed: a process ended in
  // between leaves nothing. The mark is taken back first, as a file marked so
  // may not be renamed on every file system.
  if (!MarkForDeletion(file_.Get(), false)) ThrowCannotCreate(path);
  const std::wstring wide = WidePath(path);
  std::vector<unsigned char> buffer(sizeof(FILE_RENAME_INFO) + wide.size() * sizeof(wchar_t));
  auto* rename = reinterpret_cast<FILE_RENAME_INFO*>(buffer.data());
  rename->ReplaceIfExists = FALSE;
  rename->RootDirectory = nullptr;
  rename->FileNameLength = static_cast<DWORD>(wide.size() * sizeof(wchar_t));
  std::memcpy(rename->FileName, wide.c_str(), (wide.size() + 1) * sizeof(wchar_t));
  const bool renamed =
      SetFileInformationByHandle(file_.Get(), FileRenameInfo, rename, static_cast<DWORD>(buffer.size())) != 0;
  const DWORD error = GetLastError();
  if (renamed) {
    path_ = path;
    naming_ = Naming::Named;
    return true;
  }
  MarkForDeletion(file_.Get(), true);
  return TakenOrRefused(path, error);
}

// Copies the doomed file's bytes into a new file marked for deletion, which
// takes its place; the doomed one goes as its handle closes.
void OutputFile::MoveIntoRenamableFile(const std::string& path) {
  std::string copyPath;
  UniqueFile copy = CreateUnnamedIn(FolderOf(path_), 0, 0, copyPath);
  if (!copy) ThrowCannotCreate(path);
  if (!MarkForDeletion(copy.Get(), true)) {
    copy.Reset();
    DeleteFileW(WidePath(copyPath).c_str());
    ThrowCannotCreate(path);
  }
  LARGE_INTEGER start = {};
  if (!SetFilePointerEx(file_.Get(), start, nullptr, FILE_BEGIN)) ThrowWriteError();
  std::vector<unsigned char> chunk(1 << 20);
  for (;;) {
    DWORD read = 0;
    if (!ReadFile(file_.Get(), chunk.data(), static_cast<DWORD>(chunk.size()), &read, nullptr))
      ThrowWriteError();
    if (read == 0) break;
    DWORD written = 0;
    if (!WriteFile(copy.Get(), chunk.data(), read, &written, nullptr) || written != read) ThrowWriteError();
  }
  file_ = std::move(copy);
  path_ = copyPath;
  naming_ = Naming::Renamed;
}
