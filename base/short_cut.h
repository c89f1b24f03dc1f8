#pragma once
// A key short-cut: the virtual-key code in the low byte, plus 0x2000 for Shift,
// 0x4000 for Ctrl and 0x8000 for Alt. 0x0800 marks a key of the keyboard's
// extended block (the arrows and the six keys above them, as against the same
// keys on the number pad), as the hot key control reports it. 0 is no key.
#include <cstdint>

using TShortCut = uint16_t;

inline constexpr TShortCut scShift = 0x2000;
inline constexpr TShortCut scCtrl = 0x4000;
inline constexpr TShortCut scAlt = 0x8000;
inline constexpr TShortCut scExtended = 0x0800;
inline constexpr TShortCut scModifiers = scShift | scCtrl | scAlt;

// The shortcut's hot key unless the user chooses another.
inline constexpr TShortCut kCtrlShiftF3 = scShift | scCtrl | 0x72;
