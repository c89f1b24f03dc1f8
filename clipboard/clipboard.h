#pragma once
// The clipboard as the capture fills it: the system's in the program, a fake in
// tests. The patience with a clipboard another program holds is
// PutOnClipboard's (put_on_clipboard.h), on the clipboard's own clock.
#include <cstdint>
#include <string>

#include "pictures/bitmap24.h"

// What one capture puts on the clipboard, in one opening of it: the picture,
// its file's path, or both (a paint program pastes the picture, a terminal the
// path, a folder the file).
struct ClipboardContent {
  const Bitmap24* picture = nullptr;  // none: no picture
  std::string path;                   // the file written; empty: no path
};

class Clipboard {
 public:
  enum class Answer {
    Done,
    Held,     // another program has the clipboard open: asking again may do
    Refused,  // the system would not take the picture: asking again will not do
  };
  // How the clipboard answered one capture: the tries, the time from the first
  // answer to the last on the clipboard's clock, and the last answer.
  struct Tries {
    int tries = 0;
    uint32_t milliseconds = 0;
    Answer last = Answer::Held;
  };

  virtual ~Clipboard() = default;
  // Puts the content on the clipboard in place of what is there: the picture
  // as a 24-bit device-independent bitmap (CF_DIB), unless it has no size; the
  // path as text (CF_UNICODETEXT) and as the file to paste (CF_HDROP). Nothing
  // to put leaves it empty. It stays there when the program ends.
  virtual Answer TryPut(const ClipboardContent& content) = 0;
  // A clock in milliseconds, for waiting a while; and the wait.
  virtual uint32_t Milliseconds() = 0;
  virtual void Sleep(uint32_t milliseconds) = 0;
  // Told once the tries are over, however they ended.
  virtual void Answered(const Tries& tries) = 0;
};
