#pragma once
// The hot key the desktop shortcut starts a capture on. The program keeps it as
// a TShortCut; every other form of it (the word of the shell and of the hot key
// control, the settings file's text, what RegisterHotKey takes) is made here and
// only here, and so are the rules by which a key typed becomes the key.
#include <cstdint>
#include <optional>
#include <string>

// The virtual-key code in the low byte, plus 0x2000 for Shift, 0x4000 for Ctrl
// and 0x8000 for Alt. 0x0800 marks a key of the keyboard's extended block (the
// arrows and the six keys above them, as against the same keys on the number
// pad), as the hot key control reports it. 0 is no key.
using TShortCut = uint16_t;

inline constexpr TShortCut scShift = 0x2000;
inline constexpr TShortCut scCtrl = 0x4000;
inline constexpr TShortCut scAlt = 0x8000;
inline constexpr TShortCut scExtended = 0x0800;
inline constexpr TShortCut scModifiers = scShift | scCtrl | scAlt;

// The shortcut's hot key unless the user chooses another.
inline constexpr TShortCut kCtrlShiftF3 = scShift | scCtrl | 0x72;

// The word of the shell's link object and of the hot key control: the key in
// the low byte, HOTKEYF_SHIFT (0x100), HOTKEYF_CONTROL (0x200), HOTKEYF_ALT
// (0x400) and HOTKEYF_EXT (0x800) in the high one. 0 is no hot key. The low 13
// bits of the TShortCut pass through unchanged.
uint16_t ShortCutToHotKey(TShortCut shortCut);
// The other way; flags of the word that no key carries are dropped.
TShortCut HotKeyToShortCut(uint16_t hotKey);

// The settings file's text, the same on every system whatever its language or
// keyboard layout: "Ctrl+", "Shift+" and "Alt+" in that order, then the key's
// name: "A" to "Z", "0" to "9", "F1" to "F24", a word for the other keys
// ("PageUp", "Num5", "Oem102", "Pause"), or "VK" and the key's code in two
// hexadecimal digits for a key with no name; "None" for no key. The
// extended-block mark is no part of it.
std::string HotKeyText(TShortCut key);
// The key the text names, in any letter case and with its modifiers in any
// order; nothing when the text names no key the hot key control takes. Keys
// with a name of their own are also read as "VK" and their code.
std::optional<TShortCut> HotKeyFromText(const std::string& text);

// The key as the shortcut Properties page of Windows takes what is typed: a key
// alone, or with only one of Shift, Ctrl and Alt, gets Ctrl+Alt as well, so
// that it takes no ordinary key or shifted letter from every other program; a
// function key stands as typed, alone too. A key the hot key control never
// takes (a modifier, Enter, Tab, Space, Delete, Esc, Backspace, a mouse button,
// code 0xFF), and modifiers with no key, are no key: 0.
TShortCut HotKeyAsTyped(TShortCut key);
// What the hot key control shows after a keystroke: the key as typed, or, while
// only modifiers are held, those modifiers waiting for their key.
TShortCut HotKeyWhileTyping(TShortCut shown);

// The key with the extended-block mark where a keyboard has the key in its
// extended block (the arrows and the six keys above them, the number pad's
// divide, Num Lock, Print Screen, the Windows and media keys): the hot key
// control then names it as it is ("Home"), not as the key of the number pad
// with the same code ("Num 7").
TShortCut WithExtendedMark(TShortCut key);

// The key as RegisterHotKey takes it: MOD_ALT (1), MOD_CONTROL (2) and MOD_SHIFT
// (4), and the virtual-key code. The system holds a key by these alone,
// wherever on the keyboard it is.
struct RegisteredHotKey {
  unsigned modifiers;
  unsigned virtualKey;
  bool operator==(const RegisteredHotKey& other) const {
    return modifiers == other.modifiers && virtualKey == other.virtualKey;
  }
};
RegisteredHotKey HotKeyToRegister(TShortCut key);
