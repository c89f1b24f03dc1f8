#pragma once
// The clipboard as the capture fills it: the system's in the program, a fake in
// tests. The patience with a clipboard another program holds is
// PutOnClipboard's (put_on_clipboard.h), on the clipboard's own clock.
#include <cstdint>

#include "pictures/bitmap24.h"

class Clipboard {
 public:
  enum class Answer {
    Done,
    Held,     // another program has the clipboard open: asking again may do
    Refused,  // the system would not take the picture: asking again will not do
  };

  virtual ~Clipboard() = default;
  // Puts the picture on the clipboard as a 24-bit device-independent bitmap
  // (CF_DIB) in place of what is there; a picture of no size leaves it empty.
  // It stays there when the program ends.
  virtual Answer TryPut(const Bitmap24& picture) = 0;
  // A clock in milliseconds, for waiting a while; and the wait.
  virtual uint32_t Milliseconds() = 0;
  virtual void Sleep(uint32_t milliseconds) = 0;
};
