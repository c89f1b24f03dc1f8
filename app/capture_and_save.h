#pragma once
#include <optional>

#include "base/rect.h"
#include "clipboard/clipboard.h"
#include "hdr/hdr_screen.h"
#include "region/region_chooser.h"
#include "screen_copy/capture_clock.h"
#include "screen_copy/desktop_windows.h"
#include "screen_copy/mouse_pointer.h"
#include "screen_copy/screen.h"
#include "screen_copy/user_feedback.h"
#include "settings/capture_settings.h"

// The window system as one capture uses it, by what each part serves.
struct CaptureSystem {
  Screen& screen;
  DesktopWindows& windows;
  MousePointer& pointer;
  UserFeedback& feedback;
  Clipboard& clipboard;
  CaptureClock& clock;
  HdrScreen& hdr;
  RegionChooser& chooser;
};

// One capture: the screen, the display under the pointer, all screens or the
// foreground window into the next free numbered BMP, JPEG or PNG file, or one
// named by the date and time, under the busy cursor, ending with the system
// beep unless the capture is to be quiet. A delay comes first, which shows
// nothing and changes nothing, not even the cursor: the window in front, the
// pointer and the displays are read when it ends. With no window to take there
// is nothing: no file, no beep. A screen that cannot be had is an error; one
// that has no size, and errors from the picture or the writer, leave after the
// DC is released, the beep sounded and the cursor restored. A display with HDR
// on is in the picture as its user sees it (its own frame, mapped down) where
// that frame can be had, and as the standard copy has it where not. When
// chosen, the mouse pointer is drawn into the picture, and the picture goes on
// the clipboard once its file is written (a window of no size empties it); a
// clipboard that stays held raises EClipboardError naming the file, which is
// kept. The screen DC is released as soon as its pixels are copied.
//
// A region: every display copied at once as for all screens, the pointer and
// the black in it, then that frozen picture shown to the chooser with the
// windows' places, and the pixels selected cut from it, never copied again.
// The user cancelling is nothing at all: no file, no number, no beep, the
// clipboard untouched. The last region: the kept one, cut to the displays'
// bounds and black where no display is, with no chooser; where none is kept,
// or no display shows any pixel of it, the region is selected as above.
// Returns the region the user selected, for keeping; nothing for every other
// capture.
std::optional<Rect> CaptureAndSave(const CaptureSettings& settings, const CaptureSystem& system);
// The same with the kind of capture chosen for this run, not by the settings.
std::optional<Rect> CaptureAndSave(const CaptureSettings& settings, const CaptureSystem& system,
                                   CaptureSource kind);
