#pragma once
// Where the configuration window's controls stand, as designed at a text height
// of 12 pixels (then scaled to the font's): the one table the window is made
// from and its tests read. Rows inside a group stand 24 apart: a box 20 high at
// 16, 40, 64 and 88, a check box 16 high 2 below it and a label 12 high 4 below
// it; each group ends 5 below its last row, and the next stands 7 below that.
#include "winui/layout.h"

namespace dialog_layout {
// The client area.
inline constexpr int kWidth = 281;
inline constexpr int kHeight = 377;

// In the client area. Both radio groups are as high as "Capture..." needs for
// its five items of 16, and it is the wider, for its longest item.
inline constexpr Bounds kCapture = {8, 8, 145, 97};
inline constexpr Bounds kFormat = {160, 8, 113, 97};
inline constexpr Bounds kDirectory = {8, 112, 265, 89};
inline constexpr Bounds kOptions = {8, 208, 265, 137};
inline constexpr Bounds kShortcut = {8, 352, 105, 21};
inline constexpr Bounds kOK = {120, 352, 73, 21};
inline constexpr Bounds kCancel = {200, 352, 73, 21};

// In "To Directory...". The names' check box stands under the prefix, which
// such a name begins with.
inline constexpr Bounds kPath = {8, 16, 169, 20};
inline constexpr Bounds kBrowse = {184, 16, 73, 21};
inline constexpr Bounds kPrefixLabel = {8, 44, 80, 12};  // as wide as its text, at least
inline constexpr Bounds kPrefix = {96, 40, 81, 20};
inline constexpr Bounds kNameByDateTime = {96, 66, 161, 16};

// In "Options...": the clipboard's two check boxes in the first row, the
// pointer and the beep a row each, then the hot key and the delay, laid out as
// the prefix is.
inline constexpr Bounds kCopyToClipboard = {8, 18, 80, 16};
inline constexpr Bounds kCopyPath = {96, 18, 161, 16};
inline constexpr Bounds kCapturePointer = {8, 42, 249, 16};
inline constexpr Bounds kBeep = {8, 66, 249, 16};
inline constexpr Bounds kHotKeyLabel = {8, 92, 80, 12};  // as wide as its text, at least
inline constexpr Bounds kHotKey = {96, 88, 161, 20};
inline constexpr Bounds kDelayLabel = {8, 116, 80, 12};  // as wide as its text, at least
// The delay's box and its arrows share the place: the arrows take their width
// from its right end.
inline constexpr Bounds kDelay = {96, 112, 41, 20};
inline constexpr Bounds kSeconds = {144, 116, 113, 12};
}  // namespace dialog_layout
