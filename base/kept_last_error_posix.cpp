#include <cerrno>

#include "base/kept_last_error.h"

KeptLastError::KeptLastError() : saved_(static_cast<unsigned long>(errno)) {}

KeptLastError::~KeptLastError() {
  errno = static_cast<int>(saved_);
}
