#pragma once
// The WebP encoder's failures, with their texts.
#include "base/errors.h"

namespace messages {
inline constexpr const char* kWebPError = "WebP エラー #%d";
// The picture's width and height.
inline constexpr const char* kWebPTooLarge =
    "WebP に書ける画像は幅も高さも 16383 ピクセルまでです (この画像は %s × %s)";
}  // namespace messages

// A failure of libwebp's encoder; its message names the encoder's error code.
class EWebP : public Exception {
 public:
  using Exception::Exception;
};

// A picture wider or higher than a WebP file holds.
class EWebPTooLarge : public Exception {
 public:
  using Exception::Exception;
};
