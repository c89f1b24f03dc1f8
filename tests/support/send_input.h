#pragma once
// Real keyboard and mouse input, through the system's input queue (SendInput),
// to whichever window has the focus or lies under the pointer.
#include <windows.h>

#include <vector>

enum KeyModifier : unsigned { kShift = 1, kCtrl = 2, kAlt = 4 };

INPUT KeyInput(WORD virtualKey, bool up);
INPUT MouseInput(DWORD flags);
// The pointer to a pixel of the virtual screen, as a mouse moves it.
INPUT MouseMoveInput(POINT screen);
void Send(std::vector<INPUT> inputs);

// One key pressed and released, with the modifiers held around it.
void PressKey(WORD virtualKey, unsigned modifiers = 0);
