#include <gtest/gtest.h>
#include <shlobj.h>
#include <windows.h>

#include <algorithm>
#include <cstdlib>
#include <cwchar>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "base/system_error_win32.h"
#include "base/text.h"
#include "base/unique_file.h"
#include "base/unique_handle.h"
#include "shell/SysCtrls.h"
#include "shell/shell_link_error.h"
#include "tests/shell/link_test_support_win32.h"
#include "tests/support/test_files.h"
#include "tests/support/time_scale.h"

namespace {

// Links written into the private Wine desktop of the test run, removed afterwards.
class CreateLinkTest : public testing::Test {
 protected:
  void TearDown() override { RemoveMade(); }
  void RemoveMade() {
    for (const std::string& path : made_) {
      DeleteFileA(path.c_str());
      RemoveDirectoryA(path.c_str());
    }
    made_.clear();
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

// Moves the user's document templates, a folder no other test uses, in the
// registry value Windows keeps it in, as a user may, while it lives; the value
// is put back afterwards. (Wine reads the desktop's place once in a process, so
// the desktop itself cannot be moved so.)
class TemplatesMoved {
 public:
  explicit TemplatesMoved(const std::string& folder) {
    HKEY key = nullptr;
    if (RegCreateKeyExW(HKEY_CURRENT_USER, kUserShellFolders, 0, nullptr, 0, KEY_QUERY_VALUE | KEY_SET_VALUE,
                        nullptr, &key, nullptr) != ERROR_SUCCESS) {
      ADD_FAILURE() << "no key for the user's folders";
      return;
    }
    key_.Reset(key);
    DWORD size = sizeof saved_;
    had_ = RegQueryValueExW(key, L"Templates", nullptr, &type_, reinterpret_cast<BYTE*>(saved_), &size) ==
           ERROR_SUCCESS;
    savedSize_ = size;
    const std::wstring path = Utf8ToWide(folder);
    EXPECT_EQ(RegSetValueExW(key, L"Templates", 0, REG_SZ, reinterpret_cast<const BYTE*>(path.c_str()),
                             static_cast<DWORD>((path.size() + 1) * sizeof(wchar_t))),
              ERROR_SUCCESS);
  }
  ~TemplatesMoved() {
    if (!key_) return;
    if (had_)
      RegSetValueExW(key_.Get(), L"Templates", 0, type_, reinterpret_cast<const BYTE*>(saved_), savedSize_);
    else
      RegDeleteValueW(key_.Get(), L"Templates");
  }
  TemplatesMoved(const TemplatesMoved&) = delete;
  TemplatesMoved& operator=(const TemplatesMoved&) = delete;

 private:
  static constexpr const wchar_t* kUserShellFolders =
      L"Software\\Microsoft\\Windows\\CurrentVersion\\Explorer\\User Shell Folders";
  struct CloseKey {
    void operator()(HKEY key) const { RegCloseKey(key); }
  };
  UniqueHandle<HKEY, CloseKey> key_;
  bool had_ = false;
  DWORD type_ = REG_EXPAND_SZ, savedSize_ = 0;
  wchar_t saved_[MAX_PATH * 2] = {};
};

// A shortcut that cannot be written names the file or the folder and gives the
// system's reason, so that the user knows what to mend; nothing is written.
TEST_F(CreateLinkTest, AFailureNamesTheFileOrFolderAndTheSystemsReason) {
  const std::string onDesktop = desktop_ + "\\qv-fail.lnk";
  // A folder as the shell gives it, without the backslash at its end.
  const std::string readOnly = ReadOnlyDir().substr(0, std::max<size_t>(ReadOnlyDir().size(), 1) - 1);
  enum class InPlace { Nothing, Folder, HeldFile };
  struct Case {
    const char* what;
    std::string templates;  // where the templates are moved, for the link to go there; empty: the desktop
    InPlace inPlace;        // what stands where the link goes
    std::string message;    // before the system's reason
    DWORD reason;
  };
  std::vector<Case> cases = {
      {"a folder where the link goes", "", InPlace::Folder, "Error in Save: " + onDesktop,
       ERROR_ACCESS_DENIED},
      {"a file of the name held by another program", "", InPlace::HeldFile, "Error in Save: " + onDesktop,
       ERROR_SHARING_VIOLATION},
  };
  if (!readOnly.empty())
    cases.push_back({"a read-only folder", readOnly, InPlace::Nothing,
                     "Error in Save: " + readOnly + "\\qv-fail.lnk", ERROR_ACCESS_DENIED});
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::optional<TemplatesMoved> moved;
    if (!c.templates.empty()) moved.emplace(c.templates);
    UniqueFile held;
    if (c.inPlace == InPlace::Folder) MakeDirectory(Made(onDesktop));
    if (c.inPlace == InPlace::HeldFile) {
      WriteBytes(Made(onDesktop), {'o', 'l', 'd'});
      held.Reset(CreateFileA(onDesktop.c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr));
      ASSERT_TRUE(held);
    }
    TShellLink link;
    link.SetFileName(Target("qv-fail.exe"));
    if (!c.templates.empty()) link.SetLinkType(lnkTemplates);
    try {
      link.CreateLink();
      ADD_FAILURE() << "no error";
    } catch (const EShellLinkError& e) {
      EXPECT_EQ(e.Message(), c.message + ": " + SystemErrorText(c.reason));
    }
    if (held) {
      held.Reset();
      EXPECT_EQ(ReadBytes(onDesktop), (std::vector<uint8_t>{'o', 'l', 'd'}));
    }
    if (!c.templates.empty()) {
      EXPECT_FALSE(PathExists(c.templates + "\\qv-fail.lnk"));
    }
    RemoveMade();
  }
}

struct CloseProcess {
  void operator()(HANDLE handle) const { CloseHandle(handle); }
};

// With no desktop folder, the message names where the desktop should be and
// why it is not there. Wine finds each user's desktop by the user's name, and
// reads it once in a process: a process of a user whose profile is a file has
// none (the folder that Wine would make fails).
TEST(CreateLinkWithoutADesktop, TheMessageNamesTheFolderAndTheReason) {
  const ComApartment com;
  // Started by itself as the child below, it makes the link and writes the
  // message into the file named.
  if (const char* out = std::getenv("QV_LINK_ERROR_FILE")) {
    TShellLink link;
    link.SetFileName(RunningExecutable());
    std::string message = "no error";
    try {
      link.CreateLink();
    } catch (const Exception& e) {
      message = e.Message();
    }
    WriteBytes(out, std::vector<uint8_t>(message.begin(), message.end()));
    return;
  }
  const std::string user = "qv-no-desktop-" + std::to_string(GetCurrentProcessId());
  const std::string profile = "C:\\users\\" + user;
  WriteBytes(profile, {'x'});
  const struct Removed {
    std::string path;
    ~Removed() { RemoveFile(path); }
  } removed{profile};
  const TempDir dir;
  const std::string out = dir / "message.txt";

  std::wstring environment;
  {
    const std::unique_ptr<wchar_t, decltype(&FreeEnvironmentStringsW)> own(GetEnvironmentStringsW(),
                                                                           &FreeEnvironmentStringsW);
    for (const wchar_t* entry = own.get(); *entry; entry += wcslen(entry) + 1)
      environment += std::wstring(entry) + L'\0';
  }
  environment += L"WINEUSERNAME=" + Utf8ToWide(user) + L'\0';
  environment += L"QV_LINK_ERROR_FILE=" + Utf8ToWide(out) + L'\0';
  std::wstring command = L"\"" + Utf8ToWide(RunningExecutable()) +
                         L"\" --gtest_filter=CreateLinkWithoutADesktop.TheMessageNamesTheFolderAndTheReason";
  STARTUPINFOW startup = {};
  startup.cb = sizeof startup;
  PROCESS_INFORMATION child = {};
  ASSERT_TRUE(CreateProcessW(nullptr, &command[0], nullptr, nullptr, FALSE, CREATE_UNICODE_ENVIRONMENT,
                             &environment[0], nullptr, &startup, &child));
  const UniqueHandle<HANDLE, CloseProcess> process(child.hProcess), thread(child.hThread);
  ASSERT_EQ(WaitForSingleObject(child.hProcess, ScaledMs(60000)), WAIT_OBJECT_0);

  const std::vector<uint8_t> bytes = ReadBytes(out);
  EXPECT_EQ(std::string(bytes.begin(), bytes.end()),
            "Error in GetPathFromIDList: " + profile + "\\Desktop: " + SystemErrorText(ERROR_PATH_NOT_FOUND));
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
