#include "base/text.h"

std::string AnsiToUtf8(const std::string& ansi) { return ansi; }
