#include "shell/SysCtrls.h"

#include <gtest/gtest.h>

#include <string>

#include "shell/shell_link_error.h"

namespace {

struct FileNameCase {
  const char* what;
  const char* description;  // before the call
  const char* workDir;
  const char* value;
  const char* expectedDescription;
  const char* expectedWorkDir;
};

TEST(TShellLinkSetFileName, FillsOnlyEmptyDescriptionAndWorkDir) {
  const FileNameCase cases[] = {
      {"both empty", "", "", "C:\\Tools\\cap.exe", "cap", "C:\\Tools"},
      {"drive root", "", "", "C:\\cap.exe", "cap", "C:\\"},
      {"several dots", "", "", "C:\\Tools\\my.cap.exe", "my.cap", "C:\\Tools"},
      {"dot in a directory", "", "", "C:\\my.dir\\cap", "cap", "C:\\my.dir"},
      {"description kept", "Quarvelin v3", "", "C:\\Tools\\cap.exe", "Quarvelin v3", "C:\\Tools"},
      {"work dir kept", "", "D:\\Work", "C:\\Tools\\cap.exe", "cap", "D:\\Work"},
      {"name without directory", "", "", "cap.exe", "cap", ""},
  };
  for (const FileNameCase& c : cases) {
    SCOPED_TRACE(c.what);
    TShellLink link;
    link.SetDescription(c.description);
    link.SetWorkDir(c.workDir);
    link.SetFileName(c.value);
    EXPECT_EQ(link.FileName(), c.value);
    EXPECT_EQ(link.Description(), c.expectedDescription);
    EXPECT_EQ(link.WorkDir(), c.expectedWorkDir);
  }
}

TEST(TShellLinkSetFileName, TheSameValueAgainFillsNothing) {
  TShellLink link;
  link.SetFileName("C:\\Tools\\cap.exe");
  link.SetDescription("");
  link.SetWorkDir("");
  link.SetFileName("C:\\Tools\\cap.exe");
  EXPECT_EQ(link.Description(), "");
  EXPECT_EQ(link.WorkDir(), "");
  // Any other value fills them again.
  link.SetFileName("C:\\Tools\\cap2.exe");
  EXPECT_EQ(link.Description(), "cap2");
  EXPECT_EQ(link.WorkDir(), "C:\\Tools");
}

const std::string kHyo = "\xE8\xA1\xA8";         // 表: one character, three bytes
const std::string kCamera = "\xF0\x9F\x93\xB7";  // an emoji: two UTF-16 characters, four bytes

TEST(LinkFilePath, JoinsFolderAndLinkNameWithABackslash) {
  EXPECT_EQ(LinkFilePath("C:\\Desk", "C:\\Tools\\my.cap.exe"), "C:\\Desk\\my.cap.lnk");
  // The separator goes in even after a root's backslash.
  EXPECT_EQ(LinkFilePath("C:\\", "cap"), "C:\\\\cap.lnk");
  EXPECT_EQ(LinkFilePath("C:\\Desk", "C:\\" + kHyo), "C:\\Desk\\" + kHyo + ".lnk");
}

// The limit counts characters as the shell's buffer holds them (UTF-16), not bytes.
TEST(LinkFilePath, AtMost259CharactersFitTheShellsBuffer) {
  const std::string folder = "C:\\Desk";  // 7 characters, then "\" and ".lnk": 12
  const struct {
    const char* what;
    std::string name;  // of kMaxLinkPathLength - 12 characters when it fits
    bool fits;
  } cases[] = {
      {"ASCII", std::string(kMaxLinkPathLength - 12, 'a'), true},
      {"one character more", std::string(kMaxLinkPathLength - 11, 'a'), false},
      {"three-byte characters count one each", std::string(kMaxLinkPathLength - 13, 'a') + kHyo, true},
      {"an emoji counts two", std::string(kMaxLinkPathLength - 14, 'a') + kCamera, true},
      {"an emoji in the last place is one too many", std::string(kMaxLinkPathLength - 13, 'a') + kCamera,
       false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    if (c.fits) {
      EXPECT_NO_THROW(LinkFilePath(folder, "C:\\" + c.name + ".exe"));
      continue;
    }
    try {
      LinkFilePath(folder, "C:\\" + c.name + ".exe");
      ADD_FAILURE() << "a 260-character link path was accepted";
    } catch (const EShellLinkError& e) {
      EXPECT_STREQ(e.what(), "Error in link path: longer than 259 characters");
    }
  }
}

}  // namespace
