#pragma once
// The settings in the INI file beside the executable, section "Quarvelin". Every
// value is read or written by one call of the private-profile functions: nothing
// is cached and the file is never held open. A file saved as UTF-8, as UTF-16BE
// or as UTF-16LE without its mark is read from a UTF-16LE copy in the temporary
// folder; on saving, such a file, or one that cannot hold a value in its code
// page, becomes UTF-16LE first (see settings_text_win32.h). A file another program
// holds for a moment without sharing it is waited for.
#include <string>

#include "settings/capture_settings.h"

// The running executable's full path with its extension replaced by ".ini".
std::string SettingsFileName();

// Reads the settings with their defaults, each boolean as stored: SourceOf and
// FormatOf say which choice wins. A stored directory that does not exist gives
// the executable's directory, ending in a backslash. The hot key reads as if it
// were typed into the hot key control; text that names no key gives the default,
// Ctrl+Shift+F3. DelaySeconds reads as the booleans' numbers do, and one outside
// 0 to kMaxDelaySeconds, or text that is no number, is no delay. LastRegion that
// is not four such numbers holding a pixel is no region kept. Raises nothing.
CaptureSettings LoadSettings();
CaptureSettings LoadSettings(const std::string& iniFileName);
// The same with another folder in place of the executable's, for tests.
CaptureSettings LoadSettings(const std::string& iniFileName, const std::string& fallbackDirectory);

// Writes the four keys of the earlier program one by one, in a fixed order, then
// the later choices: all screens as CaptureScreen=1 with CaptureAllScreens=1, PNG
// as SaveBMPFormat=0 with SavePNGFormat=1, so that an earlier copy takes the
// nearest choice it has; then CopyToClipboard=1 and CapturePointer=1 when chosen,
// and HotKey= when the key is not Ctrl+Shift+F3; then, after the keys a file of
// the program before them may hold, the screen under the pointer as
// CaptureScreen=1 with CaptureScreenUnderPointer=1, NameByDateTime=1 when chosen,
// DelaySeconds= when the delay is not 0 (one outside 0 to kMaxDelaySeconds as the
// nearest within), Beep=0 when the beep is off, the region as CaptureScreen=1
// with CaptureRegion=1, CopyPath=1 when chosen, and WebP as SavePNGFormat=1 with
// SaveWebPFormat=1, so that a copy that knows PNG takes PNG. A later key not chosen (or back
// at its default) is removed where the file holds it; a file without it is not
// touched for it, and stays byte for byte what the earlier program wrote. A key
// that stands more than once in the section keeps one line, its last, with the
// value saved: the file then holds what was saved and nothing that reads
// otherwise at the next start. The first write that fails raises
// ESettingsWriteError naming the settings file, and the later keys stay unwritten.
void SaveSettings(CaptureSource source, PictureFormat format, const std::string& prefix,
                  const std::string& path, const CaptureOptions& options = CaptureOptions());
void SaveSettings(const std::string& iniFileName, CaptureSource source, PictureFormat format,
                  const std::string& prefix, const std::string& path,
                  const CaptureOptions& options = CaptureOptions());
// SaveSettings never writes LastRegion: a configuration window open while a
// capture keeps a region would put back the one it read.

// Keeps the region as LastRegion=left,top,right,bottom, every other line as it
// is; a file the profile functions would write wrongly becomes UTF-16LE first,
// as on saving. Raises ESettingsWriteError naming the settings file.
void SaveLastRegion(const std::string& iniFileName, const Rect& region);
