#include <fcntl.h>
#include <unistd.h>

#include <cerrno>

#include "base/path_exists.h"
#include "capture/file_errors.h"
#include "capture/files.h"

OutputFile OutputFile::Create(const std::string& path) {
  int fd = open(path.c_str(), O_RDWR | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0) ThrowCannotCreate(path);
  return OutputFile(path, fd);
}

OutputFile OutputFile::CreateNew(const std::string& path) {
  int fd = open(path.c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
  if (fd >= 0) return OutputFile(path, fd);
  if (errno == EEXIST && FileExists(path)) return OutputFile(path, -1);
  ThrowCannotCreate(path);
}

void OutputFile::Write(const void* data, size_t size) {
  ssize_t written = write(static_cast<int>(handle_), data, size);
  if (written < 0 || static_cast<size_t>(written) != size) ThrowWriteError();
}

void OutputFile::Discard() noexcept {
  if (handle_ == -1) return;
  Close();
  unlink(path_.c_str());
}

void OutputFile::Close() noexcept {
  if (handle_ != -1) close(static_cast<int>(handle_));
  handle_ = -1;
}
