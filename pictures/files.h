#pragma once
// The output file. Paths are UTF-8, of any length.
#include <cstddef>
#include <string>
#include <utility>

#include "base/unique_file.h"
#include "pictures/file_errors.h"

// An open output file, closed by its owner on every path; moving hands it over.
//
// A picture is written into an unnamed file first and given its name only once
// it is whole, in one step that never replaces another file: however the
// process ends (killed, logged off, crashed), a picture's name holds a whole
// picture or nothing, and no half-written file is left under any name.
class OutputFile {
 public:
  // Creates or truncates path for reading and writing; raises EFCreateError.
  static OutputFile Create(const std::string& path);
  // A new, empty file in the folder of nearName, under a name no picture is
  // ever given, that the system removes when it is closed, or when the process
  // ends, before Publish gives it a name. Raises EFCreateError naming nearName
  // when the folder takes no new file (missing, read-only).
  static OutputFile CreateUnnamed(const std::string& nearName);

  OutputFile() = default;  // no file

  bool IsOpen() const { return static_cast<bool>(file_); }
  // Where the file's bytes are now: the unnamed file's own name until Publish.
  const std::string& Path() const { return path_; }
  // One write call; storing fewer bytes than asked raises EWriteError.
  void Write(const void* data, size_t size);
  // Gives the unnamed file (from CreateUnnamed) the name path in the same
  // folder, whole and at once, unless a file of that name exists: then it returns false and the
  // file stays unnamed, to try another name. Raises EFCreateError naming path
  // when no file can take that name (a folder stands there), or EWriteError.
  bool Publish(const std::string& path);

 private:
  // How an unnamed file becomes a named one.
  enum class Naming {
    Named,    // it has its name already
    Linked,   // it is given a second name; the system removes the first
    Renamed,  // its one name is changed (file systems with one name per file)
  };
  OutputFile(std::string path, UniqueFile file, Naming naming)
      : path_(std::move(path)), file_(std::move(file)), naming_(naming) {}

  // Where a file system refuses a second name: the picture moves into a
  // file that is renamed instead (Windows).
  void MoveIntoRenamableFile(const std::string& path);

  std::string path_;
  UniqueFile file_;
  Naming naming_ = Naming::Named;
};
