#include "shell/link_path.h"

#include <gtest/gtest.h>

#include <string>

#include "base/errors.h"

namespace {

// 表 in Shift-JIS: its second byte is the byte of "\".
const std::string kHyo = "\x95\x5C";

TEST(LinkFilePath, JoinsFolderAndLinkNameWithABackslash) {
  EXPECT_EQ(LinkFilePath("C:\\Desk", "C:\\Tools\\my.cap.exe", IsShiftJisLeadByte), "C:\\Desk\\my.cap.lnk");
  // The separator goes in even after a root's backslash.
  EXPECT_EQ(LinkFilePath("C:\\", "cap", IsShiftJisLeadByte), "C:\\\\cap.lnk");
  EXPECT_EQ(LinkFilePath("C:\\Desk", "C:\\" + kHyo, IsShiftJisLeadByte), "C:\\Desk\\" + kHyo + ".lnk");
}

TEST(LinkFilePath, AtMost259CharactersFitTheShellsBuffer) {
  const std::string folder = "C:\\Desk";  // 7 characters, then "\" and ".lnk": 12
  const std::string fits(kMaxLinkPathLength - 12, 'a');
  EXPECT_EQ(LinkFilePath(folder, "C:\\" + fits + ".exe", IsShiftJisLeadByte).size(), 259u);
  try {
    LinkFilePath(folder, "C:\\" + fits + "a.exe", IsShiftJisLeadByte);
    FAIL() << "a 260-character link path was accepted";
  } catch (const EShellLinkError& e) {
    EXPECT_STREQ(e.what(), "Error in link path: longer than 259 characters");
  }
}

}  // namespace
