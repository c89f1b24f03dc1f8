#pragma once
// File helpers for tests, natively and under Wine: a scratch directory removed
// afterwards, whole-file reads, and the tiny mounts that make writes fail.
#include <cstdint>
#include <string>
#include <vector>

extern const char kSep;  // '\\' on Windows, '/' natively

class TempDir {
 public:
  TempDir();
  ~TempDir();
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;
  // Ends with the separator, so names join directly.
  const std::string& Path() const { return path_; }
  std::string operator/(const std::string& name) const { return path_ + name; }

 private:
  std::string path_;
};

std::vector<uint8_t> ReadBytes(const std::string& path);
void WriteBytes(const std::string& path, const std::vector<uint8_t>& bytes);
void MakeDirectory(const std::string& path);
bool PathExists(const std::string& path);
// Makes folders of up to 60 characters inside parent, one in the other, for a
// path of exactly length characters ending in the separator; returns it.
std::string MakeFolderOfLength(const std::string& parent, size_t length);
void RemoveFile(const std::string& path);
// Whether this process holds the file at path open: natively one of its
// descriptors names the file; under Wine the file cannot be opened for writing
// without sharing (the output file shares nothing).
bool HeldOpen(const std::string& path);

// The names in folder of the unnamed files this process's pictures were
// written into ("~quarvelin-<process>-<n>.tmp" on Windows; none exist
// elsewhere, where such a file has no name): none may be left once a picture
// is saved or has failed. Folders other processes share may hold theirs.
std::vector<std::string> UnnamedFilesLeftIn(const std::string& folder);
// The same for another process: a run of the program.
std::vector<std::string> UnnamedFilesLeftIn(const std::string& folder, unsigned long processId);

// A directory on a 16 KiB tmpfs (writes of more fail for want of room) and one on a
// read-only tmpfs, each ending in the separator. Natively the test process mounts
// them itself when it runs as root; under Wine the harness mounts them. Empty when
// neither can be had: the caller skips.
std::string FullDiskDir();
std::string ReadOnlyDir();
