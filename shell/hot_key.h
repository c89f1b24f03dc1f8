#pragma once
// What the shell's link object expects for the hot key and the window state.
#include <cstdint>

#include "shell/shell_link_types.h"

// The shell's hot-key word: the key in the low byte, HOTKEYF_SHIFT (0x100),
// HOTKEYF_CONTROL (0x200) and HOTKEYF_ALT (0x400) for the modifiers. 0 is no hot key.
uint16_t ShortCutToHotKey(TShortCut shortCut);
// The other way: a hot-key word (as a shortcut or the hot key control holds it)
// as a TShortCut. Flags other than the three modifiers stay in bits 8 to 12.
TShortCut HotKeyToShortCut(uint16_t hotKey);

// SW_SHOWNORMAL 1, SW_MINIMIZE 6, SW_SHOWMAXIMIZED 3.
int WindowStateToShowCommand(TWindowState state);
