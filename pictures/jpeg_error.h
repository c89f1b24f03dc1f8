#pragma once
// A fatal error of the JPEG library, with its message code.
#include <string>

#include "base/errors.h"

namespace messages {
inline constexpr const char* kJpegError = "JPEG エラー #%d";
inline constexpr const char* kStreamGrowFailed = "メモリストリームの拡大中にメモリが足りなくなりました";
}  // namespace messages

// The memory stream the JPEG is written into cannot grow.
class EStreamError : public Exception {
 public:
  using Exception::Exception;
};

class EJPEG : public Exception {
 public:
  EJPEG(const std::string& message, int code) : Exception(message), code_(code) {}
  int Code() const { return code_; }

 private:
  int code_;
};
