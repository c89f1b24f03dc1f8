#include "shell/SysCtrls.h"

#include <gtest/gtest.h>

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

}  // namespace
