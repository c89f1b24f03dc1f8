#pragma once
// The picture on the clipboard, where every program pastes it from.
#include <windows.h>

#include "pictures/bitmap24.h"
#include "screen_copy/capture_platform.h"

// Puts the picture on the clipboard as a 24-bit CF_DIB (what every program
// pastes; the system offers it as CF_BITMAP and CF_DIBV5 too), owned by owner,
// which must be a window: with none, SetClipboardData fails after
// EmptyClipboard. The data stays when owner is destroyed and the program ends.
// Held when another program has the clipboard open; Failed when there is no
// room for the copy or the system refuses it, with the clipboard as it was
// where it can be.
CapturePlatform::ClipboardResult PutDibOnClipboard(HWND owner, const Bitmap24& picture);
