#pragma once
// A fatal error of the JPEG library, with its message code.
#include <string>

#include "base/errors.h"

namespace messages {
inline constexpr const char* kJpegError = "JPEG エラー #%d";
}

class EJPEG : public Exception {
 public:
  EJPEG(const std::string& message, int code) : Exception(message), code_(code) {}
  int Code() const { return code_; }

 private:
  int code_;
};
