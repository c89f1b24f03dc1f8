#include <windows.h>

#include "base/wide_path_win32.h"
#include "pictures/file_errors.h"
#include "pictures/files.h"
#include "pictures/unnamed_file_win32.h"

OutputFile OutputFile::Create(const std::string& path) {
  UniqueFile file(CreateFileW(WidePath(path).c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                              FILE_ATTRIBUTE_NORMAL, nullptr));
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
  UniqueFile file =
      CreateUnnamedFileIn(FolderOf(nearName), FILE_SHARE_DELETE, FILE_FLAG_DELETE_ON_CLOSE, path);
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
    if (error == ERROR_ALREADY_EXISTS || error == ERROR_FILE_EXISTS) return TakenOrRefused(path, error);
    MoveIntoRenamableFile(path);
  }
  if (!RenameWithoutReplacing(file_.Get(), path)) return false;
  path_ = path;
  naming_ = Naming::Named;
  return true;
}

// A file system with one name per file (FAT, exFAT, some network shares)
// refuses the link: the picture moves into a file marked for deletion, which
// can be renamed; the doomed one goes as its handle closes.
void OutputFile::MoveIntoRenamableFile(const std::string& path) {
  std::string copyPath;
  UniqueFile copy = CopyIntoFileMarkedForDeletion(file_.Get(), FolderOf(path_), path, copyPath);
  file_ = std::move(copy);
  path_ = copyPath;
  naming_ = Naming::Renamed;
}
