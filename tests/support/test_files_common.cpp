#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <stdexcept>
#include <string>

#include "tests/support/test_files.h"

#ifdef _WIN32
#include <windows.h>

#include "base/text.h"
#include "base/wide_path_win32.h"
#else
#include <unistd.h>
#endif

namespace {
// Paths are UTF-8; on Windows the C library's own functions would take them for
// the ANSI code page.
FILE* OpenFile(const std::string& path, const wchar_t* wideMode, const char* mode) {
#ifdef _WIN32
  (void)mode;
  return _wfopen(WidePath(path).c_str(), wideMode);
#else
  (void)wideMode;
  return std::fopen(path.c_str(), mode);
#endif
}
}  // namespace

std::vector<uint8_t> ReadBytes(const std::string& path) {
  std::vector<uint8_t> bytes;
  FILE* file = OpenFile(path, L"rb", "rb");
  if (!file) throw std::runtime_error("cannot read " + path);
  uint8_t chunk[65536];
  size_t got;
  while ((got = std::fread(chunk, 1, sizeof chunk, file)) > 0) bytes.insert(bytes.end(), chunk, chunk + got);
  std::fclose(file);
  return bytes;
}

void WriteBytes(const std::string& path, const std::vector<uint8_t>& bytes) {
  FILE* file = OpenFile(path, L"wb", "wb");
  if (!file) throw std::runtime_error("cannot write " + path);
  if (!bytes.empty()) std::fwrite(bytes.data(), 1, bytes.size(), file);
  std::fclose(file);
}

std::string MakeFolderOfLength(const std::string& parent, size_t length) {
  std::string folder = parent;
  while (folder.size() < length) {
    size_t name = std::min<size_t>(60, length - folder.size() - 1);
    if (length - folder.size() - name == 2) --name;  // leaves room for a last name of one character
    if (name == 0) throw std::runtime_error("no folder of that length fits in " + parent);
    folder += std::string(name, 'd') + kSep;
    MakeDirectory(folder);
  }
  if (folder.size() != length) throw std::runtime_error("no folder of that length fits in " + parent);
  return folder;
}

void RemoveFile(const std::string& path) {
#ifdef _WIN32
  _wremove(WidePath(path).c_str());
#else
  std::remove(path.c_str());
#endif
}

std::vector<std::string> UnnamedFilesLeftIn(const std::string& folder) {
#ifdef _WIN32
  return UnnamedFilesLeftIn(folder, GetCurrentProcessId());
#else
  return UnnamedFilesLeftIn(folder, static_cast<unsigned long>(getpid()));
#endif
}

std::vector<std::string> UnnamedFilesLeftIn(const std::string& folder, unsigned long processId) {
  const std::string mine = "~quarvelin-" + std::to_string(processId) + "-";
#ifdef _WIN32
  const std::filesystem::path where(Utf8ToWide(folder));
#else
  const std::filesystem::path where(folder);
#endif
  std::vector<std::string> left;
  for (const std::filesystem::directory_entry& entry : std::filesystem::directory_iterator(where)) {
#ifdef _WIN32
    const std::string name = WideToUtf8(entry.path().filename().wstring());
#else
    const std::string name = entry.path().filename().string();
#endif
    if (name.compare(0, mine.size(), mine) == 0) left.push_back(name);
  }
  return left;
}
