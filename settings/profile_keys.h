#pragma once
// Which names of a section's list of keys the profile functions may take for a
// given key.
#include <string>

// Whether the profile functions may read the key from the line of `listed`, a
// name from the section's list: never false where they would. Names of ASCII
// letters and digits compare without regard to case; a listed name with any
// other character (one outside ASCII may be a case of an ASCII letter by the
// system's rules) may name any key.
bool MayNameKey(const std::wstring& listed, const std::wstring& key);
