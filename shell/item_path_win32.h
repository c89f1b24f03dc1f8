#pragma once
// The file-system path of a shell item.
#include <shlobj.h>
#include <windows.h>

#include <string>

// UTF-8, of any length; empty when the item is no file-system folder or file.
std::string PathOfItem(PCIDLIST_ABSOLUTE item);
