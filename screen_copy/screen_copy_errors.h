#pragma once
// The copy of the screen's failures, with their texts.
#include "base/errors.h"

// The system has no room for the picture.
class EOutOfResources : public Exception {
 public:
  using Exception::Exception;
};

namespace messages {
inline constexpr const char* kOutOfResources = "システム リソースが足りません";
// The screen cannot be had, has no size, or its copy failed without a reason.
inline constexpr const char* kScreenCopyFailed = "画面をコピーできません";
}  // namespace messages
