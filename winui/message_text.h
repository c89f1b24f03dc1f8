#pragma once
// How the error report words a message.
#include <string>

// The message with "." after it, unless it is empty or its last character is
// "." or anything from code 1 to 45 (control characters, the blank and the
// punctuation up to the hyphen). Messages are UTF-8: every byte of a non-ASCII
// character is above ".".
std::string WithClosingPeriod(const std::string& message);
