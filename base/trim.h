#pragma once
#include <string>

// The text without blanks and control characters (codes up to 32) at either end.
std::string TrimText(const std::string& text);
