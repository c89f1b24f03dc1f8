#pragma once
// The configuration dialog's own failures, with their texts.
#include "base/errors.h"

// The shortcut was written, but another program holds its hot key.
class EHotKeyTaken : public Exception {
 public:
  using Exception::Exception;
};

namespace messages {
// The hot key, as the settings file writes it.
inline constexpr const char* kHotKeyTaken =
    "ショートカットを作成しましたが、ホット キー %s はほかのプログラムが使っています";
}  // namespace messages
