#pragma once
#include "screen_copy/capture_platform.h"
#include "settings/capture_settings.h"

// One capture: the screen, all screens or the foreground window into the next
// free numbered BMP, JPEG or PNG file, under the busy cursor, ending with the
// system beep. With no window to take there is nothing: no file, no beep. A
// screen that cannot be had is an error; one that has no size, and errors from
// the picture or the writer, leave after the DC is released, the beep sounded
// and the cursor restored. When chosen, the mouse pointer is drawn into the
// picture, and the picture goes on the clipboard once its file is written; a
// clipboard that stays held raises EClipboardError naming the file, which is kept.
void CaptureAndSave(const CaptureSettings& settings, CapturePlatform& platform);
