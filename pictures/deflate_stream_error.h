#pragma once
// A compressed stream that is not what its compressor must have made: the PNG
// writer stops rather than write a picture no viewer could read.
#include "base/errors.h"

namespace messages {
inline constexpr const char* kDeflateStreamError = "PNG 画像の圧縮データが壊れています";
}

class EDeflateStream : public Exception {
 public:
  using Exception::Exception;
};
