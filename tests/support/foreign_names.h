#pragma once
// Names of folders and files that the system's ANSI code page cannot hold:
// Japanese where the code page is Western, Cyrillic and an emoji where it is
// Japanese (932).
#include <string>

std::string ForeignFolderName();
std::string ForeignFileName();
