// A folder written by hand, with "..", "." or "/" in it, works at every length:
// a long one is cleaned up as the system cleans up a short one.
#include <gtest/gtest.h>

#include <string>

#include "base/path_exists.h"
#include "pictures/lFileFuncs.h"
#include "tests/pictures/unnamed_files.h"
#include "tests/support/test_files.h"

namespace {

TEST(ClaimSerialFile, AFolderWrittenByHandIsCleanedUpAtEveryLength) {
  const struct {
    const char* what;
    std::string written;  // names the folder c inside b
  } forms[] = {
      {"parent and current folders", "a\\..\\b\\.\\c\\"},
      {"forward slashes", "b/c/"},
      {"names ending in a dot", "b.\\c.\\"},
  };
  const struct {
    const char* what;
    size_t length;  // of the folder as written
  } lengths[] = {
      {"short", 100},
      {"the file's name from 248 characters", 240},
      {"the folder from 248 characters", 300},
  };
  for (const auto& length : lengths) {
    for (const auto& form : forms) {
      SCOPED_TRACE(std::string(length.what) + ", " + form.what);
      TempDir dir;
      const std::string base = MakeFolderOfLength(dir.Path(), length.length - form.written.size());
      MakeDirectory(base + "b");
      MakeDirectory(base + "b\\c");
      const std::string written = base + form.written;
      EXPECT_TRUE(DirectoryExists(written));

      // Each file is closed once claimed; the second claim sees the first
      // through the name as written.
      std::string first, second;
      for (std::string* named : {&first, &second})
        EXPECT_NO_THROW({
          const std::string name = FirstSerialFileName(written, "Screen", ".bmp");
          OutputFile file = UnnamedWith(name);
          *named = ClaimSerialFile(file, name, written, "Screen", ".bmp");
        });
      EXPECT_EQ(first, written + "Screen000.bmp");
      EXPECT_EQ(second, written + "Screen001.bmp");
      EXPECT_TRUE(FileExists(base + "b\\c\\Screen000.bmp"));
      EXPECT_TRUE(FileExists(base + "b\\c\\Screen001.bmp"));
    }
  }
}

}  // namespace
