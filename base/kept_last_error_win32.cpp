#include <windows.h>

#include "base/kept_last_error.h"

KeptLastError::KeptLastError() : saved_(GetLastError()) {}

KeptLastError::~KeptLastError() {
  SetLastError(saved_);
}
