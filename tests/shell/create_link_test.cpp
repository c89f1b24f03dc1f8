#include <gtest/gtest.h>
#include <shlobj.h>
#include <windows.h>

#include <set>
#include <string>
#include <thread>
#include <vector>

#include "base/system_error_win32.h"
#include "shell/SysCtrls.h"
#include "shell/shell_link_error.h"
#include "tests/shell/link_test_support_win32.h"
#include "tests/support/test_files.h"

namespace {

// Links written into the private Wine desktop of the test run, removed afterwards.
class CreateLinkTest : public testing::Test {
 protected:
  void TearDown() override {
    for (const std::string& path : made_) {
      DeleteFileA(path.c_str());
      RemoveDirectoryA(path.c_str());
    }
  }
  // A path the test may leave behind.
  std::string Made(const std::string& path) {
    made_.push_back(path);
    return path;
  }
  // A target file that exists, in the scratch directory.
  std::string Target(const std::string& name) {
    WriteBytes(dir_ / name, {'M', 'Z'});
    return dir_ / name;
  }
  // The desktop's entries whose names begin with stem: other tests running at
  // the same time write and remove links of their own there.
  std::set<std::string> DesktopEntries(const std::string& stem) const {
    std::set<std::string> names;
    for (const std::string& name : ListFolder(desktop_))
      if (name.compare(0, stem.size(), stem) == 0) names.insert(name);
    return names;
  }
  void ExpectError(TShellLink& link, const char* message) {
    try {
      link.CreateLink();
      ADD_FAILURE() << "no error, expected " << message;
    } catch (const EShellLinkError& e) {
      EXPECT_STREQ(e.what(), message);
    }
  }

  ComApartment com_;
  TempDir dir_;
  const std::string desktop_ = FolderPath(CSIDL_DESKTOPDIRECTORY);
  std::vector<std::string> made_;
};

TEST_F(CreateLinkTest, WritesTheValuesOfTheConfigurationDialog) {
  const std::string target = Target("qv-dialog.exe");
  const std::string linkPath = Made(desktop_ + "\\qv-dialog.lnk");
  TShellLink link;
  link.SetDescription("Quarvelin v3");
  link.SetFileName(target);
  link.SetArguments("/s");
  link.SetHotKey(0x6072);  // Ctrl+Shift+F3
  link.SetIconIndex(5);    // held, but the icon is always icon 0
  link.CreateLink();

  const std::string workDir = dir_.Path().substr(0, dir_.Path().size() - 1);
  EXPECT_EQ(ReadLink(linkPath), (LinkContents{"Quarvelin v3", target, workDir, "/s", 0x372, 1, target, 0}));
}

TEST_F(CreateLinkTest, ShowCommandOfEachWindowState) {
  const std::string target = Target("qv-state.exe");
  const std::string linkPath = Made(desktop_ + "\\qv-state.lnk");
  const struct {
    TWindowState state;
    int showCmd;
  } cases[] = {{wsMinimized, 6}, {wsMaximized, 3}, {wsNormal, 1}};
  for (const auto& c : cases) {
    TShellLink link;
    link.SetFileName(target);
    link.SetWindowState(c.state);
    link.CreateLink();
    EXPECT_EQ(ReadLink(linkPath).showCmd, c.showCmd) << int(c.state);
  }
}

TEST_F(CreateLinkTest, AFreshComponentLinksTheRunningExecutable) {
  const std::string exe = RunningExecutable();
  const size_t slash = exe.rfind('\\');
  const std::string name = exe.substr(slash + 1, exe.rfind('.') - slash - 1);
  const std::string linkPath = Made(desktop_ + "\\" + name + ".lnk");
  TShellLink link;
  link.CreateLink();

  EXPECT_EQ(link.FileName(), exe);
  EXPECT_EQ(link.Description(), name);
  EXPECT_EQ(link.WorkDir(), exe.substr(0, slash));
  EXPECT_EQ(ReadLink(linkPath), (LinkContents{name, exe, exe.substr(0, slash), "", 0, 1, exe, 0}));
}

TEST_F(CreateLinkTest, TwiceGivesOneFileThatReplacesAnyOther) {
  const std::string target = Target("qv-twice.exe");
  const std::string linkPath = Made(desktop_ + "\\qv-twice.lnk");
  WriteBytes(linkPath, {'o', 'l', 'd'});
  TShellLink link;
  link.SetFileName(target);
  link.SetArguments("/first");
  link.CreateLink();
  link.SetArguments("/second");
  link.CreateLink();
  EXPECT_EQ(DesktopEntries("qv-twice"), std::set<std::string>{"qv-twice.lnk"});
  EXPECT_EQ(ReadLink(linkPath).arguments, "/second");
}

TEST_F(CreateLinkTest, StartupLinkGoesToTheStartupFolder) {
  const std::string target = Target("qv-startup.exe");
  const std::string linkPath = Made(FolderPath(CSIDL_STARTUP) + "\\qv-startup.lnk");
  TShellLink link;
  link.SetFileName(target);
  link.SetLinkType(lnkStartup);
  link.CreateLink();
  EXPECT_EQ(ReadLink(linkPath).path, target);
  EXPECT_FALSE(PathExists(desktop_ + "\\qv-startup.lnk"));
}

TEST_F(CreateLinkTest, ALinkPathOver259CharactersIsRefusedBeforeAnythingIsWritten) {
  // desktop + "\" + name + ".lnk"
  const std::string longest(259 - desktop_.size() - 5, 'q');
  TShellLink fits;
  fits.SetFileName("C:\\" + longest + ".exe");
  fits.CreateLink();
  EXPECT_TRUE(PathExists(Made(desktop_ + "\\" + longest + ".lnk")));

  TShellLink tooLong;
  tooLong.SetFileName("C:\\" + longest + "q.exe");
  ExpectError(tooLong, "Error in link path: longer than 259 characters");
  EXPECT_EQ(DesktopEntries(longest), std::set<std::string>{longest + ".lnk"});
}

TEST_F(CreateLinkTest, AFailedSaveIsAnError) {
  // A directory where the link file should be: the shell cannot write it.
  const std::string linkPath = Made(desktop_ + "\\qv-blocked.lnk");
  MakeDirectory(linkPath);
  TShellLink link;
  link.SetFileName(Target("qv-blocked.exe"));
  ExpectError(link, "Error in Save");
}

TEST_F(CreateLinkTest, FoldersThatCannotTakeALinkWriteNothing) {
  const struct {
    TShellLinkType type;
    const char* message;
  } cases[] = {
      // Reserved ids the shell does not know.
      {lnkReserved2, "Error in GetSpecialFolderLocation"},
      {lnkReserved5, "Error in GetSpecialFolderLocation"},
      // Folders without a file-system path.
      {lnkDrives, "Error in GetPathFromIDList"},
      {lnkControls, "Error in GetPathFromIDList"},
      {lnkBitBucket, "Error in GetPathFromIDList"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(int(c.type));
    TShellLink link;
    link.SetFileName(Target("qv-nofolder.exe"));
    link.SetLinkType(c.type);
    ExpectError(link, c.message);
  }
  EXPECT_TRUE(DesktopEntries("qv-nofolder").empty());
}

TEST_F(CreateLinkTest, WithoutCOMTheLinkObjectCannotBeCreated) {
  TShellLink link;
  link.SetFileName(Target("qv-nocom.exe"));
  // A thread of its own has no apartment.
  std::thread([&] {
    try {
      link.CreateLink();
      ADD_FAILURE() << "no error";
    } catch (const EOleSysError& e) {
      EXPECT_EQ(e.ErrorCode(), CO_E_NOTINITIALIZED);
      EXPECT_EQ(e.Message(), OleErrorMessage(CO_E_NOTINITIALIZED));
      EXPECT_FALSE(e.Message().empty());
    } catch (const std::exception& e) {
      ADD_FAILURE() << "other error: " << e.what();
    }
  }).join();
  EXPECT_FALSE(PathExists(desktop_ + "\\qv-nocom.lnk"));
}

}  // namespace
