#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <string>

#include "base/path_exists.h"
#include "pictures/file_errors.h"
#include "pictures/files.h"

namespace {
std::string FolderOf(const std::string& path) {
  const size_t end = path.rfind('/');
  return end == std::string::npos ? std::string(".") : path.substr(0, end + 1);
}
}  // namespace

OutputFile OutputFile::Create(const std::string& path) {
  UniqueFile file(open(path.c_str(), O_RDWR | O_CREAT | O_TRUNC | O_CLOEXEC, 0644));
  if (!file) ThrowCannotCreate(path);
  return OutputFile(path, std::move(file), Naming::Named);
}

// A file with no name at all (O_TMPFILE): the system frees it when it is
// closed or the process ends, and linkat gives it its one name once it is whole.
OutputFile OutputFile::CreateUnnamed(const std::string& nearName) {
  const std::string folder = FolderOf(nearName);
  UniqueFile file(open(folder.c_str(), O_TMPFILE | O_RDWR | O_CLOEXEC, 0644));
  if (!file) ThrowCannotCreate(nearName);
  std::string path = "/proc/self/fd/" + std::to_string(file.Get());
  return OutputFile(std::move(path), std::move(file), Naming::Linked);
}

void OutputFile::Write(const void* data, size_t size) {
  ssize_t written = write(file_.Get(), data, size);
  if (written < 0 || static_cast<size_t>(written) != size) ThrowWriteError();
}

bool OutputFile::Publish(const std::string& path) {
  // Fails where any file or folder has the name: never a replacement.
  if (linkat(AT_FDCWD, path_.c_str(), AT_FDCWD, path.c_str(), AT_SYMLINK_FOLLOW) == 0) {
    path_ = path;
    naming_ = Naming::Named;
    return true;
  }
  if (errno == EEXIST && FileExists(path)) return false;
  ThrowCannotCreate(path);
}
