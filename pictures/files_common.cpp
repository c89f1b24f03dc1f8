#include "base/errors.h"
#include "base/messages.h"
#include "pictures/file_errors.h"

[[noreturn]] void ThrowCannotCreate(const std::string& path) {
  throw EFCreateError(messages::Format(messages::kCannotCreateFile, path));
}

[[noreturn]] void ThrowWriteError() {
  throw EWriteError(messages::kStreamWriteError);
}
