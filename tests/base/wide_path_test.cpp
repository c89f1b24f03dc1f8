#include <gtest/gtest.h>

#include <string>

#include "base/wide_path_win32.h"

namespace {

// A long path is cleaned up as the system cleans up a short one before it gets
// the prefix, which would keep "..", "." and "/" as names.
TEST(WidePath, ALongPathIsMadeFullBeforeItsPrefix) {
  const std::string d(250, 'd');
  const std::wstring w(250, L'd');
  const struct {
    const char* what;
    std::string path;
    std::wstring wide;
  } cases[] = {
      {"short, left to the system", "C:\\x\\a\\..\\b/.", L"C:\\x\\a\\..\\b/."},
      {"parent, current, slashes and trailing dots", "C:\\" + d + "\\a\\..\\b\\.\\c/d.\\e. .",
       L"\\\\?\\C:\\" + w + L"\\b\\c\\d\\e"},
      {"a folder keeps its backslash", "C:\\" + d + "\\a\\..\\b\\", L"\\\\?\\C:\\" + w + L"\\b\\"},
      {"network", "\\\\server\\share\\" + d + "\\a\\..\\b", L"\\\\?\\UNC\\server\\share\\" + w + L"\\b"},
      {"already prefixed", "\\\\?\\C:\\" + d + "\\a\\..", L"\\\\?\\C:\\" + w + L"\\a\\.."},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(WidePath(c.path), c.wide);
  }
}

}  // namespace
