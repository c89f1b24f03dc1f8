#include <ftw.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <stdexcept>

#include "tests/support/test_files.h"

const char kSep = '/';

TempDir::TempDir() {
  char pattern[] = "/tmp/quarvelin-test-XXXXXX";
  if (!mkdtemp(pattern)) throw std::runtime_error("mkdtemp failed");
  path_ = std::string(pattern) + "/";
}

TempDir::~TempDir() {
  nftw(
      path_.c_str(), [](const char* p, const struct stat*, int, struct FTW*) { return ::remove(p); }, 16,
      FTW_DEPTH | FTW_PHYS);
}

void MakeDirectory(const std::string& path) {
  if (mkdir(path.c_str(), 0755) != 0) throw std::runtime_error("mkdir failed: " + path);
}

bool PathExists(const std::string& path) {
  struct stat info;
  return stat(path.c_str(), &info) == 0;
}

namespace {
// One tmpfs per test process, unmounted when the process ends.
class TinyMount {
 public:
  explicit TinyMount(unsigned long flags) {
    if (geteuid() != 0) return;
    char pattern[] = "/tmp/quarvelin-mount-XXXXXX";
    if (!mkdtemp(pattern)) return;
    if (mount("quarvelin-test", pattern, "tmpfs", flags, "size=16k,mode=777") != 0) {
      rmdir(pattern);
      return;
    }
    path_ = std::string(pattern) + "/";
  }
  ~TinyMount() {
    if (path_.empty()) return;
    umount2(path_.c_str(), MNT_DETACH);
    rmdir(path_.c_str());
  }
  const std::string& Path() const { return path_; }

 private:
  std::string path_;
};
}  // namespace

std::string FullDiskDir() {
  static TinyMount mount(0);
  return mount.Path();
}

std::string ReadOnlyDir() {
  static TinyMount mount(MS_RDONLY);
  return mount.Path();
}

bool HeldOpen(const std::string& path) {
  namespace fs = std::filesystem;
  std::error_code error;
  const fs::path file = fs::canonical(path, error);
  if (error) return false;
  for (const fs::directory_entry& fd : fs::directory_iterator("/proc/self/fd", error))
    if (fs::read_symlink(fd.path(), error) == file) return true;
  return false;
}
