#pragma once
// The output file. Paths are UTF-8, of any length.
#include <cstddef>
#include <cstdint>
#include <string>

// An open output file, closed by its destructor on every path.
class OutputFile {
 public:
  // Creates or truncates path for reading and writing; raises EFCreateError.
  static OutputFile Create(const std::string& path);
  // Creates path only if nothing of that name exists. Returns a closed file
  // (IsOpen() false) when a file of that name already exists; raises
  // EFCreateError for any other failure.
  static OutputFile CreateNew(const std::string& path);

  OutputFile() : handle_(-1) {}  // no file
  OutputFile(OutputFile&& other) noexcept;
  OutputFile& operator=(OutputFile&& other) noexcept;
  OutputFile(const OutputFile&) = delete;
  OutputFile& operator=(const OutputFile&) = delete;
  ~OutputFile();

  bool IsOpen() const;
  const std::string& Path() const { return path_; }
  // One write call; storing fewer bytes than asked raises EWriteError.
  void Write(const void* data, size_t size);
  // Closes the file and removes it: for a file this object created whose
  // contents could not be written whole.
  void Discard() noexcept;

 private:
  OutputFile(std::string path, intptr_t handle) : path_(std::move(path)), handle_(handle) {}
  void Close() noexcept;

  std::string path_;
  intptr_t handle_;
};
