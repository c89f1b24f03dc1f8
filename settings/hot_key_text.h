#pragma once
// The shortcut's hot key as the settings file holds it: readable text that is
// the same on every system, whatever its language or keyboard layout.
#include <optional>
#include <string>

#include "base/short_cut.h"

// "Ctrl+", "Shift+" and "Alt+" in that order, then the key's name: "A" to "Z",
// "0" to "9", "F1" to "F24", a word for the other keys ("PageUp", "Num5",
// "Oem102", "Pause"), or "VK" and the key's code in two hexadecimal digits for a
// key with no name; "None" for no key. The extended-block mark is no part of it.
std::string HotKeyText(TShortCut key);

// The key the text names, in any letter case and with its modifiers in any
// order; nothing when the text names no key the hot key control takes. Keys
// with a name of their own are also read as "VK" and their code.
std::optional<TShortCut> HotKeyFromText(const std::string& text);

// The key as the shortcut Properties page of Windows takes what is typed: a key
// alone, or with only one of Shift, Ctrl and Alt, gets Ctrl+Alt as well, so
// that it takes no ordinary key or shifted letter from every other program.
// A function key stands as typed, alone too.
TShortCut HotKeyAsTyped(TShortCut key);

// The key with the extended-block mark where a keyboard has the key in its
// extended block (the arrows and the six keys above them, the number pad's
// divide, Num Lock, Print Screen, the Windows and media keys): the hot key
// control then names it as it is ("Home"), not as the key of the number pad
// with the same code ("Num 7").
TShortCut WithExtendedMark(TShortCut key);
