#pragma once
// Every failure of the program is an Exception carrying the UTF-8 text that the
// error report shows. Subclasses exist where callers or tests tell failures apart.
#include <cstdint>
#include <stdexcept>
#include <string>

class Exception : public std::runtime_error {
 public:
  explicit Exception(const std::string& message) : std::runtime_error(message) {}
  std::string Message() const { return what(); }
};

class EOutOfMemory : public Exception {
 public:
  using Exception::Exception;
};
// Integer arithmetic that would wrap.
class EIntOverflow : public Exception {
 public:
  using Exception::Exception;
};
class ERangeError : public Exception {
 public:
  using Exception::Exception;
};
// Window system.
class EOSError : public Exception {
 public:
  using Exception::Exception;
};

// A failed COM call: its HRESULT and the system's text for it.
class EOleSysError : public Exception {
 public:
  EOleSysError(const std::string& message, int32_t errorCode) : Exception(message), errorCode_(errorCode) {}
  int32_t ErrorCode() const { return errorCode_; }

 private:
  int32_t errorCode_;
};
