#pragma once
// The settings in the INI file beside the executable, section "Quarvelin".
// Nothing is cached and the file is never held open, so another copy of the
// program (the silent run while the configuration window is open) always reads
// what was saved last. Files in an encoding the profile functions misread are
// handled as settings_text_win32.h says; a file another program holds for a
// moment is waited for.
#include <string>

#include "settings/capture_settings.h"

// The running executable's full path with its extension replaced by ".ini".
std::string SettingsFileName();

// The settings with their defaults, each boolean as stored (SourceOf and
// FormatOf say which choice wins). A value that cannot be read (a stored
// directory that does not exist, text that names no key, a delay or region out
// of range) gives its default: the executable's directory, Ctrl+Shift+F3, no
// delay, no region kept. Raises nothing: a missing file is the defaults.
CaptureSettings LoadSettings(const std::string& iniFileName);

// Writes the source and the format that SourceOf and FormatOf read in
// settings, the prefix and the path as they are (the caller has trimmed them),
// and the other choices: the four keys of the earlier program first, each by
// one write, then the later choices, each as the nearest choice an earlier
// copy has beside a key of its own, so that a file shared with an earlier copy
// reads as close to what was chosen as it can. A later key not chosen is
// removed where the file holds it, and a file without it stays byte for byte
// as it was; a key that stands more than once keeps one line, with the value
// saved. The first write that fails raises ESettingsWriteError naming the
// settings file, and the later keys stay unwritten. The keys and their order
// are in settings_file_win32.cpp.
void SaveSettings(const std::string& iniFileName, const CaptureSettings& settings);
// SaveSettings never writes LastRegion: a configuration window open while a
// capture keeps a region would put back the one it read.

// Keeps the region as LastRegion=left,top,right,bottom, every other line as it
// is; a file the profile functions would write wrongly becomes UTF-16LE first,
// as on saving. Raises ESettingsWriteError naming the settings file.
void SaveLastRegion(const std::string& iniFileName, const Rect& region);
