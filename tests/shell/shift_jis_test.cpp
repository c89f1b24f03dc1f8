// Run with a Japanese locale, where Wine's ANSI code page is 932 (Shift-JIS).
#include <gtest/gtest.h>
#include <shlobj.h>
#include <windows.h>

#include "base/dbcs.h"
#include "shell/SysCtrls.h"
#include "tests/shell/link_test_support_win32.h"
#include "tests/support/test_files.h"

namespace {

// 表: its second byte is the byte of "\".
const std::string kHyo = "\x95\x5C";

class ShiftJisTest : public testing::Test {
 protected:
  void SetUp() override { ASSERT_EQ(GetACP(), 932u) << "the test needs the Japanese locale"; }
};

TEST_F(ShiftJisTest, TheAnsiLeadByteTestFollowsTheCodePage) {
  EXPECT_TRUE(IsAnsiLeadByte(0x95));
  EXPECT_TRUE(IsAnsiLeadByte(0xE0));
  EXPECT_FALSE(IsAnsiLeadByte('\\'));
  EXPECT_FALSE(IsAnsiLeadByte(0xA0));
}

TEST_F(ShiftJisTest, SetFileNameSplitsAtWholeCharacters) {
  TShellLink inDirectory;
  inDirectory.SetFileName("C:\\" + kHyo + "\\cap.exe");
  EXPECT_EQ(inDirectory.Description(), "cap");
  EXPECT_EQ(inDirectory.WorkDir(), "C:\\" + kHyo);

  TShellLink named;
  named.SetFileName("C:\\Tools\\" + kHyo + ".exe");
  EXPECT_EQ(named.Description(), kHyo);
  EXPECT_EQ(named.WorkDir(), "C:\\Tools");
}

TEST_F(ShiftJisTest, CreateLinkNamesTheLinkAfterADoubleByteTarget) {
  ComApartment com;
  TempDir dir;
  const std::string folder = dir / kHyo;
  MakeDirectory(folder);
  const std::string target = folder + "\\" + kHyo + ".exe";
  WriteBytes(target, {'M', 'Z'});
  const std::string linkPath = FolderPath(CSIDL_DESKTOPDIRECTORY) + "\\" + kHyo + ".lnk";

  TShellLink link;
  link.SetFileName(target);
  link.CreateLink();
  LinkContents written = ReadLink(linkPath);
  DeleteFileA(linkPath.c_str());
  EXPECT_EQ(written, (LinkContents{kHyo, target, folder, "", 0, 1, target, 0}));
}

}  // namespace
