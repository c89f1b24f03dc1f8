#pragma once
// Arithmetic that raises EIntOverflow instead of wrapping.
#include <cstddef>
#include <cstdint>
#include <limits>
#include <type_traits>

#include "base/errors.h"
#include "base/messages.h"

namespace checked {

[[noreturn]] inline void Overflow() {
  throw EIntOverflow(messages::kIntOverflow);
}

template <typename T>
T Add(T a, T b) {
  static_assert(std::is_integral<T>::value, "integers only");
  if (b > 0 ? a > std::numeric_limits<T>::max() - b : a < std::numeric_limits<T>::min() - b) Overflow();
  return static_cast<T>(a + b);
}

template <typename T>
T Sub(T a, T b) {
  static_assert(std::is_integral<T>::value, "integers only");
  if (b > 0 ? a < std::numeric_limits<T>::min() + b : a > std::numeric_limits<T>::max() + b) Overflow();
  return static_cast<T>(a - b);
}

// Unsigned multiplication only: sizes in bytes.
template <typename T>
T Mul(T a, T b) {
  static_assert(std::is_unsigned<T>::value, "unsigned sizes only");
  if (a != 0 && b > std::numeric_limits<T>::max() / a) Overflow();
  return static_cast<T>(a * b);
}

}  // namespace checked
