#pragma once
// Names by the date and time of the capture, the second way of naming the
// pictures: <folder><prefix><date>_<time><extension>, which sorts by time as
// text and never runs out, as the numbered names do at 999.
#include <string>

#include "pictures/files.h"

// A moment in the user's local time, as the clock on the taskbar shows it.
struct LocalTime {
  int year, month, day;      // 1 to 12, 1 to 31
  int hour, minute, second;  // 0 to 23, 0 to 59, 0 to 59
};

// "2026-12-16_14-03-27": each part as wide as its largest value, so that the
// text sorts as the time does.
std::string DateTimeText(const LocalTime& time);

// Path + Prefix + DateTimeText(time) + Ext (with its dot): the name a picture
// of that second takes first. Raises EFCreateError naming it for a name no
// file can have (as FirstSerialFileName refuses them).
std::string FirstDateTimeFileName(const std::string& Path, const std::string& Prefix, const std::string& Ext,
                                  const LocalTime& time);

// Gives the whole, unnamed file that name, which is returned, in one step that
// never replaces a file; when a file has it (a capture in the same second),
// the same name with _2, _3 ... before the extension, so that two captures
// running at once never share a file. Raises EFCreateError naming the file for
// a name no file can have and for a folder standing at the name, and naming
// the last name tried when all 10000 names of the second are taken (the name,
// then _2 to _10000): never a search without end.
std::string ClaimDateTimeFile(OutputFile& file, const std::string& Path, const std::string& Prefix,
                              const std::string& Ext, const LocalTime& time);
