#pragma once
// The system's standard texts that several parts show (memory and arithmetic
// failures), and the formatting of any message. Each part keeps the
// texts only it shows beside its own code (its error header, the dialog's texts).
// %s stands for a path converted to UTF-8.
#include <string>

namespace messages {
inline constexpr const char* kOutOfMemory = "メモリが足りません";
inline constexpr const char* kIntOverflow = "整数オーバーフロー";
inline constexpr const char* kRangeError = "範囲チェックエラー";

// COM.
inline constexpr const char* kOleError = "OLE エラー %s";

// Replaces the first "%s" or "%d" in pattern by value.
std::string Format(const char* pattern, const std::string& value);
// Replaces the first two "%s" in pattern by first and second.
std::string Format(const char* pattern, const std::string& first, const std::string& second);
}  // namespace messages

// The message as the error report shows it: with "." after it, unless it is
// empty or its last character is "." or anything from code 1 to 45 (control
// characters, the blank and the punctuation up to the hyphen). Messages are
// UTF-8: every byte of a non-ASCII character is above ".".
std::string WithClosingPeriod(const std::string& message);
