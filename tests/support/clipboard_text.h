#pragma once
// Text on the clipboard, for tests that see what a capture left there.
#include <string>
#include <vector>

// Empties the clipboard and puts the text there; false when it cannot be opened.
bool PutTextOnClipboard(const std::string& text);
// The clipboard's text; "(the clipboard is held)" when it cannot be opened.
std::string TextOnClipboard();

// A file's path as the clipboard holds it for pasting: as text
// (CF_UNICODETEXT), as the files a folder or a mail pastes (CF_HDROP), whether
// such a paste copies them ("Preferred DropEffect"), and whether a picture
// (CF_DIB) is there beside them.
struct PathOnClipboard {
  std::wstring text;
  std::vector<std::wstring> files;
  bool pasteCopies = false;
  bool picture = false;
};
PathOnClipboard PathsOnClipboard();
