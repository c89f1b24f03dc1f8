#pragma once
// A move-only owner of one handle, released once by Release. kNone is the
// value that means "no handle": 0 for most, -1 for a file (a descriptor, or
// INVALID_HANDLE_VALUE), as with WIL's unique_any. The release keeps the
// thread's last error, as WIL's close_reset does.
#include <cstdint>
#include <type_traits>
#include <utility>

#include "base/kept_last_error.h"

template <typename Handle, typename Release, intptr_t kNone = 0>
class UniqueHandle {
 public:
  UniqueHandle() = default;
  explicit UniqueHandle(Handle handle) : handle_(handle) {}
  UniqueHandle(UniqueHandle&& other) noexcept : handle_(std::exchange(other.handle_, None())) {}
  UniqueHandle& operator=(UniqueHandle&& other) noexcept {
    if (this != &other) Reset(std::exchange(other.handle_, None()));
    return *this;
  }
  UniqueHandle(const UniqueHandle&) = delete;
  UniqueHandle& operator=(const UniqueHandle&) = delete;
  ~UniqueHandle() { Reset(); }

  Handle Get() const { return handle_; }
  explicit operator bool() const { return handle_ != None(); }
  // Gives up ownership without releasing: for a handle the system has already freed.
  Handle Abandon() { return std::exchange(handle_, None()); }
  void Reset(Handle handle = None()) {
    if (handle_ != None()) {
      KeptLastError kept;
      Release()(handle_);
    }
    handle_ = handle;
  }

 private:
  static Handle None() {
    if constexpr (std::is_pointer_v<Handle>)
      return reinterpret_cast<Handle>(kNone);
    else
      return static_cast<Handle>(kNone);
  }

  Handle handle_ = None();
};
