#pragma once
// The settings file's text as the profile functions see it, and the one change
// of encoding the program makes to it.
#include <optional>
#include <string>

#include "settings/file_encoding.h"

// The file's whole contents: empty when it does not exist, nothing when it exists
// but cannot be read. A file that another program holds without sharing it (an
// editor or a backup tool saving it) is waited for, about half a second at most.
std::optional<std::string> ReadSettingsBytes(const std::string& path);

// Makes the file UTF-16LE with its byte-order mark, every line of its bytes kept;
// a file that does not exist becomes an empty one. The new file is written beside
// it and moved over it in one step, so a reader sees either file whole, and on any
// failure the file stays as it was. Raises ESettingsWriteError.
void ConvertToUtf16(const std::string& path, const std::string& bytes, FileEncoding from);

// A UTF-16LE copy of a settings file in the temporary folder, for the profile
// functions to read a file by that they would read wrongly; removed with the object.
class Utf16Copy {
 public:
  Utf16Copy(const std::string& bytes, FileEncoding from);
  ~Utf16Copy();
  Utf16Copy(const Utf16Copy&) = delete;
  Utf16Copy& operator=(const Utf16Copy&) = delete;
  // Empty when the copy could not be made.
  const std::string& Path() const { return path_; }

 private:
  std::string path_;
};
