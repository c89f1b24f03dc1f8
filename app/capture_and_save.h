#pragma once
#include <optional>

#include "app/capture_clock.h"
#include "app/user_feedback.h"
#include "base/rect.h"
#include "clipboard/clipboard.h"
#include "hdr/hdr_screen.h"
#include "region/region_chooser.h"
#include "screen_copy/desktop_windows.h"
#include "screen_copy/mouse_pointer.h"
#include "screen_copy/screen.h"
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

// One capture of the kind the settings choose into the next free file of their
// format, under the busy cursor and ending with the beep unless it is to be
// quiet. A delay comes first and changes nothing the user can see, so that what
// is in front, the pointer and the displays are read when it ends. With no
// window to take, or a region the user cancels, nothing at all happens: no
// file, no number, no beep. Otherwise the user always learns the outcome: a
// screen that cannot be had is an error, and every later failure (the picture,
// the writer, a clipboard that stays held: EClipboardError naming the file,
// which is kept) leaves with the DC released, the beep sounded and the cursor
// restored. The screen DC is held only while its pixels are copied. A display
// with HDR on is in the picture as its user sees it where its frame can be had.
// The clipboard, when chosen, gets the picture only once its file is written
// (a window of no size empties it), so that what it holds is saved.
// A region is cut from one frozen copy of every display, never copied again,
// so the picture is what the user saw while choosing; the last region is the
// kept one, or chosen again where no display shows it. Returns the region the
// user selected, for keeping; nothing for every other capture.
std::optional<Rect> CaptureAndSave(const CaptureSettings& settings, const CaptureSystem& system);
// The same with the kind of capture chosen for this run, not by the settings.
std::optional<Rect> CaptureAndSave(const CaptureSettings& settings, const CaptureSystem& system,
                                   CaptureSource kind);
