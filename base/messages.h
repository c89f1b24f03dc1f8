#pragma once
// The texts the user sees, in one place. %s stands for a path converted to UTF-8.
#include <string>

namespace messages {
inline constexpr const char* kCannotCreateFile = "ファイル %s を作成できません";
inline constexpr const char* kStreamWriteError = "ストリームへの書き込みエラー";
inline constexpr const char* kJpegError = "JPEG エラー #%d";
inline constexpr const char* kStreamGrowFailed = "メモリストリームの拡大中にメモリが足りなくなりました";
inline constexpr const char* kOutOfMemory = "メモリが足りません";
inline constexpr const char* kOutOfResources = "システム リソースが足りません";
inline constexpr const char* kCannotWrite = "%s に書き込めません";
inline constexpr const char* kIntOverflow = "整数オーバーフロー";
inline constexpr const char* kRangeError = "範囲チェックエラー";

// Replaces the first "%s" or "%d" in pattern by value.
std::string Format(const char* pattern, const std::string& value);
}  // namespace messages
