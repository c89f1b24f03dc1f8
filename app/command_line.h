#pragma once
// The program's arguments, split the way the program has always split them.
#include <optional>
#include <string>
#include <vector>

#include "base/dpi_awareness.h"
#include "base/errors.h"
#include "settings/capture_settings.h"

// Splits command-line text into words: runs of codes 1 to 32 separate them; a
// double quote starts a quoted run up to the next one, whose blanks belong to
// the word and whose quotes are dropped; "" where a word would begin is skipped.
std::vector<std::string> SplitCommandLine(const std::string& text);

// Argument 0 is the executable's full path as given (not the command line's first
// word); arguments 1 and on come from the command line after its first word.
std::vector<std::string> ProgramArguments(const std::string& executablePath, const std::string& commandLine);

// The silent run: argument 1, its ASCII letters lower-cased, is "/s".
bool IsSilentRun(const std::vector<std::string>& arguments);

// The silent run reads the displays in real pixels wherever Windows can give
// them. The configuration window stays system-aware, drawn and scaled by Windows
// as it always was: a per-monitor window would keep its size on a display of
// another scale, and Windows 8.1 and 10 before 1607 have no way to make one
// window system-aware in a per-monitor process. Called first thing at start,
// before the program makes any window.
void SetDpiAwarenessForRun(const std::vector<std::string>& arguments, DpiAwarenessCalls& calls);

// A switch after "/s" that names no kind of capture.
class EUnknownArgument : public Exception {
 public:
  using Exception::Exception;
};

namespace messages {
inline constexpr const char* kUnknownArgument =
    "コマンド ラインの %s はわかりません。/s の後には /region、/lastregion、/screen、/window、"
    "/allscreens、/underpointer のどれかを置けます";
}  // namespace messages

// What a silent run captures by argument 2, its ASCII letters lower-cased:
// "/region", "/lastregion", "/screen", "/window", "/allscreens" or
// "/underpointer"; nothing without it, or where argument 2 is no switch (does
// not begin with "/"), and the settings decide. Words after it are not read.
// Raises EUnknownArgument naming any other switch.
std::optional<CaptureSource> SilentRunSource(const std::vector<std::string>& arguments);
