#pragma once
// The output file. Paths are UTF-8, of any length.
#include <cstddef>
#include <string>
#include <utility>

#include "base/unique_file.h"
#include "pictures/file_errors.h"

// An open output file, closed by its owner on every path; moving hands it over.
class OutputFile {
 public:
  // Creates or truncates path for reading and writing; raises EFCreateError.
  static OutputFile Create(const std::string& path);
  // Creates path only if nothing of that name exists. Returns a closed file
  // (IsOpen() false) when a file of that name already exists; raises
  // EFCreateError for any other failure.
  static OutputFile CreateNew(const std::string& path);

  OutputFile() = default;  // no file

  bool IsOpen() const { return static_cast<bool>(file_); }
  const std::string& Path() const { return path_; }
  // One write call; storing fewer bytes than asked raises EWriteError.
  void Write(const void* data, size_t size);
  // Closes the file and removes it: for a file this object created whose
  // contents could not be written whole.
  void Discard() noexcept;

 private:
  OutputFile(std::string path, UniqueFile file) : path_(std::move(path)), file_(std::move(file)) {}

  std::string path_;
  UniqueFile file_;
};
