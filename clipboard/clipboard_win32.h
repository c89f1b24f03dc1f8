#pragma once
// The picture on the clipboard, where every program pastes it from.
#include <windows.h>

#include <cstdint>

#include "base/handles_win32.h"
#include "clipboard/clipboard.h"
#include "pictures/bitmap24.h"

// Puts the picture on the clipboard as a 24-bit CF_DIB (what every program
// pastes; the system offers it as CF_BITMAP and CF_DIBV5 too), owned by owner,
// which must be a window: with none, SetClipboardData fails after
// EmptyClipboard. A picture of no size leaves the clipboard empty. The data
// stays when owner is destroyed and the program ends. Held when the clipboard cannot be opened (another
// program has it open); Refused when there is no room for the copy or the system refuses it, with the
// clipboard as it was where it can be.
Clipboard::Answer PutDibOnClipboard(HWND owner, const Bitmap24& picture);

// The system's clipboard, owned by a window of the program made for it when
// the picture first goes there, and its tick clock.
class Win32Clipboard : public Clipboard {
 public:
  Answer TryPut(const Bitmap24& picture) override;
  uint32_t Milliseconds() override;
  void Sleep(uint32_t milliseconds) override;

 private:
  UniqueWindow owner_;
};
