#pragma once
// Who holds a hot key: the keys of the shortcuts on the desktop and in the Start
// menu are held by the shell (explorer registers each with RegisterHotKey and
// starts the shortcut when it is pressed), and any program may register keys of
// its own the same way.
#include <string>

#include "base/hot_key.h"

// The hot key of the shortcut file at linkPath; 0 when it has none or cannot be
// read (there is none, say). Needs COM on the calling thread.
TShortCut LinkFileHotKey(const std::string& linkPath);

// Whether some program, the shell included, holds the key: registering it fails
// with ERROR_HOTKEY_ALREADY_REGISTERED. The test registration is given back at
// once. A key the system refuses for another reason counts as not held.
bool HotKeyRegisteredElsewhere(const RegisteredHotKey& key);
