#include <windows.h>

#include <cstdlib>
#include <stdexcept>

#include "base/text.h"
#include "base/unique_file.h"
#include "base/wide_path_win32.h"
#include "tests/support/test_files.h"

const char kSep = '\\';

namespace {
void RemoveTree(const std::string& dir) {
  WIN32_FIND_DATAW entry;
  HANDLE find = FindFirstFileW(WidePath(dir + "*").c_str(), &entry);
  if (find != INVALID_HANDLE_VALUE) {
    do {
      std::string name = WideToUtf8(entry.cFileName);
      if (name == "." || name == "..") continue;
      std::string full = dir + name;
      if (entry.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) {
        RemoveTree(full + "\\");
      } else {
        SetFileAttributesW(WidePath(full).c_str(), FILE_ATTRIBUTE_NORMAL);
        DeleteFileW(WidePath(full).c_str());
      }
    } while (FindNextFileW(find, &entry));
    FindClose(find);
  }
  RemoveDirectoryW(WidePath(dir).c_str());
}

// The harness hands Unix paths of its mounts to the tests; Wine shows them on Z:.
std::string WineDir(const char* variable) {
  const char* unixPath = std::getenv(variable);
  if (!unixPath || !*unixPath) return std::string();
  std::string path = std::string("Z:") + unixPath;
  for (char& c : path)
    if (c == '/') c = '\\';
  return path + "\\";
}
}  // namespace

TempDir::TempDir() {
  wchar_t base[MAX_PATH + 1];
  GetTempPathW(MAX_PATH + 1, base);
  static unsigned counter = 0;
  for (;;) {
    std::string candidate = WideToUtf8(base) + "quarvelin-test-" + std::to_string(GetCurrentProcessId()) +
                            "-" + std::to_string(++counter);
    if (CreateDirectoryW(WidePath(candidate).c_str(), nullptr)) {
      path_ = candidate + "\\";
      return;
    }
    if (GetLastError() != ERROR_ALREADY_EXISTS) throw std::runtime_error("cannot make " + candidate);
  }
}

TempDir::~TempDir() {
  RemoveTree(path_);
}

void MakeDirectory(const std::string& path) {
  if (!CreateDirectoryW(WidePath(path).c_str(), nullptr))
    throw std::runtime_error("CreateDirectory failed: " + path);
}

bool PathExists(const std::string& path) {
  return GetFileAttributesW(WidePath(path).c_str()) != INVALID_FILE_ATTRIBUTES;
}

std::string FullDiskDir() {
  return WineDir("QV_FULL_DIR");
}
std::string ReadOnlyDir() {
  return WineDir("QV_READONLY_DIR");
}

bool HeldOpen(const std::string& path) {
  UniqueFile file(CreateFileW(WidePath(path).c_str(), GENERIC_WRITE, 0, nullptr, OPEN_EXISTING,
                              FILE_ATTRIBUTE_NORMAL, nullptr));
  return !file && GetLastError() == ERROR_SHARING_VIOLATION;
}
