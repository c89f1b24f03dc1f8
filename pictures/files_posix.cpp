#include <fcntl.h>
#include <unistd.h>

#include <cerrno>

#include "base/path_exists.h"
#include "pictures/file_errors.h"
#include "pictures/files.h"

OutputFile OutputFile::Create(const std::string& path) {
  UniqueFile file(open(path.c_str(), O_RDWR | O_CREAT | O_TRUNC | O_CLOEXEC, 0644));
  if (!file) ThrowCannotCreate(path);
  return OutputFile(path, std::move(file));
}

OutputFile OutputFile::CreateNew(const std::string& path) {
  UniqueFile file(open(path.c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0644));
  if (file || (errno == EEXIST && FileExists(path))) return OutputFile(path, std::move(file));
  ThrowCannotCreate(path);
}

void OutputFile::Write(const void* data, size_t size) {
  ssize_t written = write(file_.Get(), data, size);
  if (written < 0 || static_cast<size_t>(written) != size) ThrowWriteError();
}

void OutputFile::Discard() noexcept {
  if (!file_) return;
  file_.Reset();
  unlink(path_.c_str());
}
