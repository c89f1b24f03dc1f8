#pragma once
// The picture on the clipboard, where every program pastes it from.
#include <windows.h>

#include <cstdint>
#include <string>

#include "base/handles_win32.h"
#include "clipboard/clipboard.h"
#include "pictures/bitmap24.h"

// The call that made a try fail, and the system's error code for it.
struct ClipboardFailure {
  const char* call = nullptr;
  DWORD error = 0;
};

// Puts the content on the clipboard, owned by owner, which must be a window:
// with none, SetClipboardData fails after EmptyClipboard. The picture as a
// 24-bit CF_DIB (what every program pastes; the system offers it as CF_BITMAP
// and CF_DIBV5 too) unless it has no size; the path, made full, as
// CF_UNICODETEXT (the system offers CF_TEXT too) and as CF_HDROP with the
// drop effect "copy", so that Paste in a folder or a mail copies the file.
// Nothing to put leaves the clipboard empty. The data stays when owner is
// destroyed and the program ends. Held when the clipboard cannot be opened
// (another program has it open); Refused when there is no room for the data
// or the system refuses it, with the clipboard as it was where it can be.
// Either way failure, when given, names the call that failed.
Clipboard::Answer PutContentOnClipboard(HWND owner, const ClipboardContent& content,
                                        ClipboardFailure* failure = nullptr);

// The system's clipboard, owned by a window of the program made for it when
// the picture first goes there, and its tick clock. A clipboard that did not
// take the picture at the first try is told of on the debug output
// (OutputDebugString, what a debugger or a debug monitor shows; nothing a user
// sees): the tries, their time, the last answer and the last call that failed.
class Win32Clipboard : public Clipboard {
 public:
  Win32Clipboard() = default;
  Win32Clipboard(const Win32Clipboard&) = delete;
  Win32Clipboard& operator=(const Win32Clipboard&) = delete;

  Answer TryPut(const ClipboardContent& content) override;
  uint32_t Milliseconds() override;
  void Sleep(uint32_t milliseconds) override;
  void Answered(const Tries& tries) override;

  // What the debug output is told of these tries; empty when the clipboard
  // took the content at the first try.
  std::string Account(const Tries& tries) const;

 private:
  UniqueWindow owner_;
  ClipboardFailure lastFailure_;
};
