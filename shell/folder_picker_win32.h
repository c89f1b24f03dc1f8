#pragma once
// The shell's folder picker.
#include <windows.h>

#include <string>

// Shows the picker, modal to owner (the caller disables its other windows), and
// returns the chosen folder's path; empty when the user cancels or chooses
// something that is no file-system folder.
std::string PickFolder(HWND owner, const std::string& title);
