#pragma once
// The output file's failures with their texts, and raising them, shared by the
// POSIX and Win32 file layers. %s stands for a path converted to UTF-8.
#include <string>

#include "base/errors.h"

class EFCreateError : public Exception {
 public:
  using Exception::Exception;
};
class EWriteError : public Exception {
 public:
  using Exception::Exception;
};
// Every numbered name from 000 to 999 is an existing file.
class EAllNamesTaken : public Exception {
 public:
  using Exception::Exception;
};

namespace messages {
inline constexpr const char* kCannotCreateFile = "ファイル %s を作成できません";
inline constexpr const char* kStreamWriteError = "ストリームへの書き込みエラー";
// The first and the last numbered name: folder, prefix, 000 and 999.
inline constexpr const char* kAllNamesTaken = "ファイル名 %s から %s までの 1000 個はすべて使われています";
}  // namespace messages

[[noreturn]] void ThrowCannotCreate(const std::string& path);
[[noreturn]] void ThrowWriteError();
