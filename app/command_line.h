#pragma once
// The program's arguments, split the way the program has always split them.
#include <string>
#include <vector>

// Splits command-line text into words: runs of codes 1 to 32 separate them; a
// double quote starts a quoted run up to the next one, whose blanks belong to
// the word and whose quotes are dropped; "" where a word would begin is skipped.
std::vector<std::string> SplitCommandLine(const std::string& text);

// Argument 0 is the executable's full path as given (not the command line's first
// word); arguments 1 and on come from the command line after its first word.
std::vector<std::string> ProgramArguments(const std::string& executablePath, const std::string& commandLine);

// The silent run: argument 1, its ASCII letters lower-cased, is "/s".
bool IsSilentRun(const std::vector<std::string>& arguments);
