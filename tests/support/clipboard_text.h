#pragma once
// Text on the clipboard, for tests that see what a capture left there.
#include <string>

// Empties the clipboard and puts the text there; false when it cannot be opened.
bool PutTextOnClipboard(const std::string& text);
// The clipboard's text; "(the clipboard is held)" when it cannot be opened.
std::string TextOnClipboard();
