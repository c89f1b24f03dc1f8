#pragma once
// The settings file beside the program could not be written.
#include "base/errors.h"

class ESettingsWriteError : public Exception {
 public:
  using Exception::Exception;
};

namespace messages {
inline constexpr const char* kCannotWrite = "%s に書き込めません";
}
