// Names that the ANSI code page cannot hold. The tests run twice: with Wine's
// default code page (1252) and with a Japanese locale (932), each with names
// from outside its code page.
#include "tests/support/foreign_names.h"

#include <gtest/gtest.h>
#include <shlobj.h>
#include <windows.h>

#include "base/text.h"
#include "shell/SysCtrls.h"
#include "tests/shell/link_test_support_win32.h"
#include "tests/support/test_files.h"

namespace {

TEST(ForeignNames, TheNamesAreOutsideTheAnsiCodePage) {
  EXPECT_FALSE(AnsiCodePageHolds(ForeignFolderName()));
  EXPECT_FALSE(AnsiCodePageHolds(ForeignFileName()));
}

TEST(ForeignNames, AShortcutToAProgramInSuchAFolderKeepsEveryCharacter) {
  ComApartment com;
  TempDir dir;
  const std::string folder = dir / ForeignFolderName();
  MakeDirectory(folder);
  const std::string target = folder + "\\" + ForeignFileName() + ".exe";
  WriteBytes(target, {'M', 'Z'});
  const std::string linkPath = FolderPath(CSIDL_DESKTOPDIRECTORY) + "\\" + ForeignFileName() + ".lnk";

  TShellLink link;
  link.SetFileName(target);
  link.CreateLink();
  LinkContents written = ReadLink(linkPath);
  RemoveFile(linkPath);
  EXPECT_EQ(written, (LinkContents{ForeignFileName(), target, folder, "", 0, 1, target, 0}));
}

}  // namespace
