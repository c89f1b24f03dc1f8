#include <utility>

#include "base/errors.h"
#include "base/messages.h"
#include "capture/file_errors.h"
#include "capture/files.h"

OutputFile::OutputFile(OutputFile&& other) noexcept : path_(std::move(other.path_)), handle_(other.handle_) {
  other.handle_ = -1;
}

OutputFile& OutputFile::operator=(OutputFile&& other) noexcept {
  if (this != &other) {
    Close();
    path_ = std::move(other.path_);
    handle_ = other.handle_;
    other.handle_ = -1;
  }
  return *this;
}

OutputFile::~OutputFile() {
  Close();
}

bool OutputFile::IsOpen() const {
  return handle_ != -1;
}

[[noreturn]] void ThrowCannotCreate(const std::string& path) {
  throw EFCreateError(messages::Format(messages::kCannotCreateFile, path));
}

[[noreturn]] void ThrowWriteError() {
  throw EWriteError(messages::kStreamWriteError);
}
