// The real quarvelin.exe, started the way the shell starts it, watched from
// outside: the files it writes, its exit code, and every window it shows.
#include <gtest/gtest.h>
#include <windows.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <map>
#include <ostream>
#include <string>
#include <vector>

#include "base/text.h"
#include "base/wide_path_win32.h"
#include "tests/app/installation.h"
#include "tests/app/pattern_window.h"
#include "tests/app/process_child.h"
#include "tests/app/process_windows.h"
#include "tests/support/clipboard_text.h"
#include "tests/support/debug_output.h"
#include "tests/support/foreign_names.h"
#include "tests/support/jpeg_reader.h"
#include "tests/support/picture_pixels.h"
#include "tests/support/png_reader.h"
#include "tests/support/test_files.h"
#include "tests/support/test_patterns.h"
#include "tests/support/time_scale.h"
#include "tests/support/webp_reader.h"

namespace {

constexpr DWORD kRunTimeoutMs = 30000;
const RECT kMarkerPlace = {300, 200, 460, 320};
constexpr uint32_t kMarkerColour = 0xDC2878;  // 0x00RRGGBB

// A whole screen capture as it should be: full size, complete, and showing the marker.
void ExpectScreenPicture(const std::string& path, Format format) {
  const PicturePixels picture = PicturePixelsOf(path, format);
  // The harness's display, as the program sees it.
  ASSERT_EQ(picture.width, GetSystemMetrics(SM_CXSCREEN)) << path;
  ASSERT_EQ(picture.height, GetSystemMetrics(SM_CYSCREEN)) << path;
  const uint32_t marker =
      picture.At((kMarkerPlace.left + kMarkerPlace.right) / 2, (kMarkerPlace.top + kMarkerPlace.bottom) / 2);
  EXPECT_TRUE(Near(marker, kMarkerColour, format == Format::Jpeg ? 6 : 0))
      << path << ": " << std::hex << marker << " for " << kMarkerColour;
}

// Each run's DPI awareness, seen from outside through its windows (the calls of
// Windows 10 1607 and later, which Wine has): the silent run reads the displays
// in real pixels, per-monitor aware; the configuration window stays
// system-aware, scaled by Windows as before. The harness's Wine starts every
// program DPI-unaware, as Windows does, so each awareness is the program's own.
constexpr int kPerMonitorAware = 2;  // DPI_AWARENESS_PER_MONITOR_AWARE

int AwarenessOf(HWND window) {
  HMODULE user = GetModuleHandleW(L"user32.dll");
  using ContextOf = HANDLE WINAPI(HWND);
  using AwarenessFrom = int WINAPI(HANDLE);
  auto* context = reinterpret_cast<ContextOf*>(
      reinterpret_cast<void*>(GetProcAddress(user, "GetWindowDpiAwarenessContext")));
  auto* awareness = reinterpret_cast<AwarenessFrom*>(
      reinterpret_cast<void*>(GetProcAddress(user, "GetAwarenessFromDpiAwarenessContext")));
  if (!context || !awareness) {
    ADD_FAILURE() << "no DPI awareness calls";
    return -1;
  }
  return awareness(context(window));
}

// --- The silent run: one new file, exit code 0, nothing ever visible.

struct SilentCase {
  const char* name;
  const char* arguments;
  Format format;
};

void PrintTo(const SilentCase& c, std::ostream* out) {
  *out << c.name;
}

class SilentRun : public ::testing::TestWithParam<SilentCase> {};

TEST_P(SilentRun, WritesTheNextFileAndShowsNothing) {
  const SilentCase& c = GetParam();
  PatternWindow marker(kMarkerPlace, WS_POPUP, [](int, int) { return kMarkerColour; });
  marker.ShowAndSettle();
  Installation installation(c.format);
  const std::string taken = installation.Output() + "Screen000" + Extension(c.format);
  WriteBytes(taken, {1, 2, 3});

  ChildProcess child = installation.Start(c.arguments);
  WindowWatcher watcher(child.Id());
  child.Resume();
  ASSERT_TRUE(watcher.WatchUntilExit(child.Handle(), kRunTimeoutMs))
      << "still running; visible:" << Describe(watcher.Seen());

  EXPECT_EQ(child.ExitCode(), 0u);
  EXPECT_TRUE(watcher.Seen().empty()) << "visible:" << Describe(watcher.Seen());
  const std::string written = std::string("Screen001") + Extension(c.format);
  ASSERT_EQ(installation.Pictures(),
            (std::vector<std::string>{"Screen000" + std::string(Extension(c.format)), written}));
  EXPECT_EQ(ReadBytes(taken), (std::vector<uint8_t>{1, 2, 3}));
  ExpectScreenPicture(installation.Output() + written, c.format);
}

INSTANTIATE_TEST_SUITE_P(
    CommandLines, SilentRun,
    ::testing::Values(SilentCase{"SlashS_Jpeg", "/s", Format::Jpeg},
                      SilentCase{"SlashCapitalS_Bmp", "/S", Format::Bmp},
                      SilentCase{"SlashSAndMore_Jpeg", "/s foo", Format::Jpeg},
                      SilentCase{"SlashSScreenAndMore_Jpeg", "/s /Screen more", Format::Jpeg},
                      SilentCase{"SlashS_Png", "/s", Format::Png},
                      SilentCase{"SlashS_WebP", "/s", Format::WebP},
                      SilentCase{"QuotedSlashS_Bmp", "\"/s\"", Format::Bmp}),
    [](const ::testing::TestParamInfo<SilentCase>& info) { return std::string(info.param.name); });

TEST(SilentWindowCapture, NothingInTheForegroundWritesNothingAndShowsNothing) {
  // No window of this test is up, so nothing is in the foreground; Wine then
  // names the desktop window, which the capture must not take for one.
  Installation installation(Format::Jpeg, std::string(), false);
  ChildProcess child = installation.Start("/s");
  WindowWatcher watcher(child.Id());
  child.Resume();
  ASSERT_TRUE(watcher.WatchUntilExit(child.Handle(), kRunTimeoutMs));
  EXPECT_EQ(child.ExitCode(), 0u);
  EXPECT_TRUE(watcher.Seen().empty()) << "visible:" << Describe(watcher.Seen());
  EXPECT_TRUE(installation.Pictures().empty());
}

// An older copy of the program saved BMP over this program's all screens as
// PNG: it rewrote SaveBMPFormat and left the later keys. Its choice, BMP, holds.
TEST(SilentRunSettings, AnOlderCopysLaterChoiceIsHonoured) {
  PatternWindow marker(kMarkerPlace, WS_POPUP, [](int, int) { return kMarkerColour; });
  marker.ShowAndSettle();
  Installation installation(Format::Bmp);
  installation.AppendSettings("CaptureAllScreens=1\r\nSavePNGFormat=1\r\n");
  ChildProcess child = installation.Start("/s");
  WindowWatcher watcher(child.Id());
  child.Resume();
  ASSERT_TRUE(watcher.WatchUntilExit(child.Handle(), kRunTimeoutMs)) << "still running";
  EXPECT_EQ(child.ExitCode(), 0u);
  ASSERT_EQ(installation.Pictures(), (std::vector<std::string>{"Screen000.bmp"}));
  // All screens: under Wine the one display, the whole screen.
  ExpectScreenPicture(installation.Output() + "Screen000.bmp", Format::Bmp);
}

// --- Everything else opens the configuration window; closing it ends the program.

struct ConfigurationCase {
  const char* name;
  const char* arguments;
};

void PrintTo(const ConfigurationCase& c, std::ostream* out) {
  *out << c.name;
}

class ConfigurationRun : public ::testing::TestWithParam<ConfigurationCase> {};

TEST_P(ConfigurationRun, ShowsTheMainWindowAndWritesNothing) {
  Installation installation(Format::Jpeg);
  ChildProcess child = installation.Start(GetParam().arguments);
  WindowWatcher watcher(child.Id());
  child.Resume();

  // Also proves that the watcher sees a window of the child when there is one.
  HWND main =
      watcher.WaitForWindow(child.Handle(), L"TfrmMain", L"Quarvelin v3 Configuration", kRunTimeoutMs);
  ASSERT_NE(main, nullptr) << "visible:" << Describe(watcher.Seen());
  EXPECT_NE(AwarenessOf(main), kPerMonitorAware);
  PostMessageW(main, WM_CLOSE, 0, 0);
  ASSERT_TRUE(watcher.WatchUntilExit(child.Handle(), kRunTimeoutMs)) << "still running after WM_CLOSE";

  EXPECT_EQ(child.ExitCode(), 0u);
  EXPECT_TRUE(installation.Pictures().empty());
}

INSTANTIATE_TEST_SUITE_P(CommandLines, ConfigurationRun,
                         ::testing::Values(ConfigurationCase{"NoArgument", ""},
                                           ConfigurationCase{"DashS", "-s"}, ConfigurationCase{"PlainS", "s"},
                                           ConfigurationCase{"SlashSilent", "/silent"}),
                         [](const ::testing::TestParamInfo<ConfigurationCase>& info) {
                           return std::string(info.param.name);
                         });

// --- A silent run that cannot create its file reports it once, then ends.

TEST(SilentRunFailure, ReadOnlyDirectoryShowsOneErrorBoxThenEnds) {
  const std::string readOnly = ReadOnlyDir();
  if (readOnly.empty()) GTEST_SKIP() << "no read-only mount";
  Installation installation(Format::Jpeg, readOnly);
  ChildProcess child = installation.Start("/s");
  WindowWatcher watcher(child.Id());
  child.Resume();

  HWND box = watcher.WaitForWindow(child.Handle(), L"#32770", L"Quarvelin v3", kRunTimeoutMs);
  ASSERT_NE(box, nullptr) << "visible:" << Describe(watcher.Seen());
  EXPECT_EQ(DialogItemText(box, 0xFFFF),
            L"ファイル " + Utf8ToWide(readOnly) + L"Screen000.jpg を作成できません.");
  EXPECT_EQ(AwarenessOf(box), kPerMonitorAware);
  PostMessageW(box, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED),
               reinterpret_cast<LPARAM>(GetDlgItem(box, IDOK)));
  ASSERT_TRUE(watcher.WatchUntilExit(child.Handle(), kRunTimeoutMs)) << "still running after OK";

  EXPECT_EQ(child.ExitCode(), 0u);
  ASSERT_EQ(watcher.Seen().size(), 1u) << "visible:" << Describe(watcher.Seen());
  EXPECT_EQ(watcher.Seen()[0].handle, box);
  EXPECT_FALSE(PathExists(readOnly + "Screen000.jpg"));
}

// --- A silent run loads the system's libraries it uses and no others: not
// the shell, which only the configuration window needs, nor DXGI and Direct3D
// on standard displays, nor shcore, whose DPI call user32 has as well. Seen
// while its error box holds it (the box brings the common controls and COM).

TEST(SilentRunLibraries, NoneThatTheRunDoesNotUse) {
  const std::string readOnly = ReadOnlyDir();
  if (readOnly.empty()) GTEST_SKIP() << "no read-only mount";
  Installation installation(Format::Jpeg, readOnly);
  ChildProcess child = installation.Start("/s");
  WindowWatcher watcher(child.Id());
  child.Resume();

  HWND box = watcher.WaitForWindow(child.Handle(), L"#32770", L"Quarvelin v3", kRunTimeoutMs);
  ASSERT_NE(box, nullptr) << "visible:" << Describe(watcher.Seen());
  const std::vector<std::string> loaded = LoadedLibraries(child.Id());
  std::string listed;
  for (const std::string& name : loaded) listed += " " + name;
  EXPECT_EQ(std::count(loaded.begin(), loaded.end(), "user32.dll"), 1) << listed;
  for (const char* unused : {"shcore.dll", "shell32.dll", "dxgi.dll", "d3d11.dll"})
    EXPECT_EQ(std::count(loaded.begin(), loaded.end(), unused), 0) << unused << " among" << listed;
  PostMessageW(box, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED),
               reinterpret_cast<LPARAM>(GetDlgItem(box, IDOK)));
  ASSERT_TRUE(watcher.WatchUntilExit(child.Handle(), kRunTimeoutMs)) << "still running after OK";
}

// --- A capture that would be lost says why instead of beeping: a prefix with a
// ":" (NTFS would hide the picture in a stream of another file), or all 1000
// numbers taken. Nothing is written. A quiet capture says so all the same.

TEST(SilentRunFailure, ALostCaptureShowsWhyAndWritesNothing) {
  struct Case {
    const char* what;
    const char* prefix;
    int existing;  // pictures there before, numbered from 000
    const char* message;
    const char* settings = "";
  };
  const Case cases[] = {
      {"a colon in the prefix", "a:b", 0, "ファイル %sa:b000.jpg を作成できません."},
      {"all numbers taken", "Full", 1000,
       "ファイル名 %sFull000.jpg から Full999.jpg までの 1000 個はすべて使われています."},
      {"a colon in the prefix, quiet", "a:b", 0, "ファイル %sa:b000.jpg を作成できません.", "Beep=0\r\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Installation installation(Format::Jpeg, std::string(), true, std::string(), c.prefix);
    installation.AddSettings(c.settings);
    for (int n = 0; n < c.existing; ++n) {
      char name[16];
      std::snprintf(name, sizeof name, "%.3d.jpg", n);
      WriteBytes(installation.Output() + c.prefix + name, {});
    }
    ChildProcess child = installation.Start("/s");
    WindowWatcher watcher(child.Id());
    child.Resume();
    HWND box = watcher.WaitForWindow(child.Handle(), L"#32770", L"Quarvelin v3", kRunTimeoutMs);
    ASSERT_NE(box, nullptr) << "visible:" << Describe(watcher.Seen());
    std::string message = c.message;
    message.replace(message.find("%s"), 2, installation.Output());
    EXPECT_EQ(DialogItemText(box, 0xFFFF), Utf8ToWide(message));
    PostMessageW(box, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED),
                 reinterpret_cast<LPARAM>(GetDlgItem(box, IDOK)));
    ASSERT_TRUE(watcher.WatchUntilExit(child.Handle(), kRunTimeoutMs)) << "still running after OK";
    EXPECT_EQ(child.ExitCode(), 0u);
    EXPECT_EQ(installation.Pictures().size(), static_cast<size_t>(c.existing));
    EXPECT_FALSE(PathExists(installation.Output() + "a"));
  }
}

// --- A silent run whose picture does not fit on the disk reports the failed
// write once and leaves no cut-short file behind.

class SilentRunDiskFull : public ::testing::TestWithParam<Format> {};

TEST_P(SilentRunDiskFull, ReportsTheWriteAndLeavesNoFile) {
  const std::string full = FullDiskDir();
  if (full.empty()) GTEST_SKIP() << "no full mount";
  // Fine detail over the whole screen: far more than the mount holds, as JPEG too.
  PatternWindow screen(
      {0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)}, WS_POPUP,
      [](int x, int y) { return static_cast<uint32_t>(x * 2654435761u ^ y * 40503u) & 0xFFFFFF; });
  screen.ShowAndSettle();
  Installation installation(GetParam(), full);
  ChildProcess child = installation.Start("/s");
  WindowWatcher watcher(child.Id());
  child.Resume();

  HWND box = watcher.WaitForWindow(child.Handle(), L"#32770", L"Quarvelin v3", kRunTimeoutMs);
  ASSERT_NE(box, nullptr) << "visible:" << Describe(watcher.Seen());
  EXPECT_EQ(DialogItemText(box, 0xFFFF), L"ストリームへの書き込みエラー.");
  PostMessageW(box, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED),
               reinterpret_cast<LPARAM>(GetDlgItem(box, IDOK)));
  ASSERT_TRUE(watcher.WatchUntilExit(child.Handle(), kRunTimeoutMs)) << "still running after OK";
  EXPECT_EQ(child.ExitCode(), 0u);
  EXPECT_TRUE(installation.Pictures().empty());
  EXPECT_EQ(UnnamedFilesLeftIn(full, child.Id()), std::vector<std::string>());
}

INSTANTIATE_TEST_SUITE_P(Formats, SilentRunDiskFull,
                         ::testing::Values(Format::Bmp, Format::Jpeg, Format::Png, Format::WebP),
                         [](const ::testing::TestParamInfo<Format>& info) { return NameOf(info.param); });

// --- Names the ANSI code page cannot hold, and paths past 259 characters.

TEST(SilentRunForeignNames, AProgramInSuchAFolderWritesIntoSuchAFolder) {
  Installation installation(Format::Jpeg, std::string(), true, ForeignFolderName(), ForeignFileName());
  ChildProcess child = installation.Start("/s");
  WindowWatcher watcher(child.Id());
  child.Resume();
  ASSERT_TRUE(watcher.WatchUntilExit(child.Handle(), kRunTimeoutMs)) << "still running";
  EXPECT_EQ(child.ExitCode(), 0u);
  EXPECT_TRUE(watcher.Seen().empty()) << "visible:" << Describe(watcher.Seen());
  // The settings beside the program were found: its prefix and folder were used.
  EXPECT_EQ(installation.Pictures(), (std::vector<std::string>{ForeignFileName() + "000.jpg"}));
}

TEST(SilentRunForeignNames, TheErrorBoxNamesSuchAPathExactly) {
  Installation installation(Format::Jpeg, std::string(), true, ForeignFolderName(), ForeignFileName());
  // A folder where the picture's file would go: the name is free of files, and
  // creating the file fails.
  const std::string blocked = installation.Output() + ForeignFileName() + "000.jpg";
  MakeDirectory(blocked);
  ChildProcess child = installation.Start("/s");
  WindowWatcher watcher(child.Id());
  child.Resume();
  HWND box = watcher.WaitForWindow(child.Handle(), L"#32770", L"Quarvelin v3", kRunTimeoutMs);
  ASSERT_NE(box, nullptr) << "visible:" << Describe(watcher.Seen());
  EXPECT_EQ(DialogItemText(box, 0xFFFF), L"ファイル " + Utf8ToWide(blocked) + L" を作成できません.");
  PostMessageW(box, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED),
               reinterpret_cast<LPARAM>(GetDlgItem(box, IDOK)));
  ASSERT_TRUE(watcher.WatchUntilExit(child.Handle(), kRunTimeoutMs)) << "still running after OK";
}

// A folder of 300 characters is used, not replaced by the program's own.
TEST(SilentRunLongPaths, APathOf300CharactersIsUsed) {
  TempDir dir;
  std::string deep = dir.Path();
  while (Utf16Length(deep) < 300) {
    deep += std::string(60, 'd') + "\\";
    MakeDirectory(deep);
  }
  Installation installation(Format::Bmp, deep);
  ChildProcess child = installation.Start("/s");
  WindowWatcher watcher(child.Id());
  child.Resume();
  ASSERT_TRUE(watcher.WatchUntilExit(child.Handle(), kRunTimeoutMs)) << "still running";
  EXPECT_TRUE(watcher.Seen().empty()) << "visible:" << Describe(watcher.Seen());
  EXPECT_EQ(installation.Pictures(), (std::vector<std::string>{"Screen000.bmp"}));
}

// --- Eight runs at once into one directory each get a number of their own.

class ConcurrentSilentRuns : public ::testing::TestWithParam<Format> {};

TEST_P(ConcurrentSilentRuns, EachWritesItsOwnCompleteFile) {
  const Format format = GetParam();
  PatternWindow marker(kMarkerPlace, WS_POPUP, [](int, int) { return kMarkerColour; });
  marker.ShowAndSettle();
  Installation installation(format);
  std::vector<ChildProcess> children;
  for (int i = 0; i < 8; ++i) children.push_back(installation.Start("/s"));
  std::vector<HANDLE> handles;
  for (ChildProcess& child : children) handles.push_back(child.Handle());
  for (ChildProcess& child : children) child.Resume();
  ASSERT_EQ(
      WaitForMultipleObjects(static_cast<DWORD>(handles.size()), handles.data(), TRUE, 2 * kRunTimeoutMs),
      WAIT_OBJECT_0)
      << "not all ended";

  for (const ChildProcess& child : children) EXPECT_EQ(child.ExitCode(), 0u);
  std::vector<std::string> expected;
  for (int i = 0; i < 8; ++i) expected.push_back("Screen00" + std::to_string(i) + Extension(format));
  ASSERT_EQ(installation.Pictures(), expected);
  for (const std::string& name : expected) ExpectScreenPicture(installation.Output() + name, format);
}

INSTANTIATE_TEST_SUITE_P(Formats, ConcurrentSilentRuns,
                         ::testing::Values(Format::Bmp, Format::Jpeg, Format::Png),
                         [](const ::testing::TestParamInfo<Format>& info) { return NameOf(info.param); });

// --- The picture on the clipboard too: read back by this process, another
// one, after the silent run has ended, pixel for pixel the same as the file.

// The CF_DIB on the clipboard, read back; none (width 0) when there is none.
PicturePixels PictureOnClipboard() {
  PicturePixels picture;
  if (!OpenClipboard(nullptr)) return picture;
  if (HANDLE data = GetClipboardData(CF_DIB)) {
    try {
      picture = ReadDib(static_cast<const uint8_t*>(GlobalLock(data)), GlobalSize(data));
    } catch (const std::exception& error) {
      ADD_FAILURE() << "the clipboard's bitmap: " << error.what();
    }
    GlobalUnlock(data);
  }
  CloseClipboard();
  return picture;
}

// Runs a silent run to its end, which comes with exit code 0 and nothing shown.
void RunShowingNothing(ChildProcess child) {
  WindowWatcher watcher(child.Id());
  child.Resume();
  ASSERT_TRUE(watcher.WatchUntilExit(child.Handle(), kRunTimeoutMs)) << "still running";
  EXPECT_EQ(child.ExitCode(), 0u);
  EXPECT_TRUE(watcher.Seen().empty()) << "visible:" << Describe(watcher.Seen());
}

class SilentRunClipboard : public ::testing::TestWithParam<Format> {};

TEST_P(SilentRunClipboard, TheFilesPixelsStayOnTheClipboardAfterTheRun) {
  const Format format = GetParam();
  PatternWindow screen({0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)}, WS_POPUP,
                       FinePattern);
  screen.ShowAndSettle();
  ASSERT_TRUE(PutTextOnClipboard("before the run"));
  Installation installation(format);
  installation.AddSettings("CopyToClipboard=1\r\n");
  RunShowingNothing(installation.Start("/s"));

  const std::string file = installation.Output() + "Screen000" + Extension(format);
  const PicturePixels filed = PicturePixelsOf(file, format);
  // Uncompressed 24 bits, bottom-up, as every program reads it.
  const PicturePixels pasted = PictureOnClipboard();
  EXPECT_EQ(pasted.width, GetSystemMetrics(SM_CXSCREEN));
  EXPECT_EQ(pasted.height, GetSystemMetrics(SM_CYSCREEN));
  EXPECT_FALSE(pasted.topDown);
  ASSERT_EQ(pasted.rgb.size(), filed.rgb.size());
  EXPECT_EQ(WrongPixels(pasted, [&filed](int32_t x, int32_t y) { return filed.At(x, y); }), 0);
  EXPECT_EQ(filed.At(300, 200), FinePattern(300, 200));  // the screen, not something else
}

INSTANTIATE_TEST_SUITE_P(Formats, SilentRunClipboard, ::testing::Values(Format::Bmp, Format::Png),
                         [](const ::testing::TestParamInfo<Format>& info) { return NameOf(info.param); });

// The path too, read back by this process after the run: the file's full name
// as text and as the file to paste, and the picture beside it when chosen.
TEST(SilentRunCopyPath, TheFilesPathStaysOnTheClipboardWithOrWithoutThePicture) {
  PatternWindow screen({0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)}, WS_POPUP,
                       FinePattern);
  screen.ShowAndSettle();
  for (const bool picture : {false, true}) {
    SCOPED_TRACE(picture ? "with the picture" : "the path alone");
    ASSERT_TRUE(PutTextOnClipboard("before the run"));
    Installation installation(Format::Png);
    installation.AddSettings(picture ? "CopyPath=1\r\nCopyToClipboard=1\r\n" : "CopyPath=1\r\n");
    RunShowingNothing(installation.Start("/s"));
    const std::string file = installation.Output() + "Screen000.png";
    const PathOnClipboard pasted = PathsOnClipboard();
    EXPECT_EQ(WideToUtf8(pasted.text), file);
    EXPECT_EQ(pasted.files.size(), 1u);
    if (!pasted.files.empty()) {
      EXPECT_EQ(WideToUtf8(pasted.files[0]), file);
    }
    EXPECT_TRUE(pasted.pasteCopies);
    EXPECT_EQ(pasted.picture, picture);
    if (picture) {
      const PicturePixels filed = PicturePixelsOf(file, Format::Png);
      const PicturePixels onClipboard = PictureOnClipboard();
      ASSERT_EQ(onClipboard.rgb.size(), filed.rgb.size());
      EXPECT_EQ(WrongPixels(onClipboard, [&filed](int32_t x, int32_t y) { return filed.At(x, y); }), 0);
    }
  }
}

// A silent run that is not asked to leaves the clipboard alone.
TEST(SilentRunClipboardNotChosen, TheClipboardKeepsWhatItHeld) {
  ASSERT_TRUE(PutTextOnClipboard("kept"));
  Installation installation(Format::Jpeg);
  ChildProcess child = installation.Start("/s");
  child.Resume();
  ASSERT_TRUE(child.WaitForExit(kRunTimeoutMs));
  EXPECT_EQ(installation.Pictures(), (std::vector<std::string>{"Screen000.jpg"}));
  EXPECT_EQ(TextOnClipboard(), "kept");
}

// This process holds the clipboard open, as a clipboard manager might.
class ClipboardHolder {
 public:
  ClipboardHolder()
      : window_(CreateWindowExW(0, L"STATIC", L"holder", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, nullptr,
                                nullptr)) {
    held_ = OpenClipboard(window_.Get()) != FALSE;
  }
  ~ClipboardHolder() { Release(); }
  bool Held() const { return held_; }
  void Release() {
    if (held_) CloseClipboard();
    held_ = false;
  }

 private:
  UniqueWindow window_;
  bool held_ = false;
};

// The message-only window through which a process puts the picture on the
// clipboard, while it has one.
HWND ClipboardWindowOf(DWORD processId) {
  for (HWND window = FindWindowExW(HWND_MESSAGE, nullptr, nullptr, nullptr); window;
       window = FindWindowExW(HWND_MESSAGE, window, nullptr, nullptr)) {
    DWORD owner = 0;
    GetWindowThreadProcessId(window, &owner);
    if (owner == processId) return window;
  }
  return nullptr;
}

// A silent run that ends in its error report: the report's text, once OK is
// pressed on it and the run has ended; what else was shown goes to the test.
std::wstring ReportOfTheRun(const Installation& installation, DWORD* runId = nullptr) {
  ChildProcess child = installation.Start("/s");
  if (runId) *runId = child.Id();
  WindowWatcher watcher(child.Id());
  child.Resume();
  const HWND box = watcher.WaitForWindow(child.Handle(), L"#32770", L"Quarvelin v3", kRunTimeoutMs);
  if (!box) {
    ADD_FAILURE() << "no report; visible:" << Describe(watcher.Seen());
    return std::wstring();
  }
  const std::wstring text = DialogItemText(box, 0xFFFF);
  PostMessageW(box, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED),
               reinterpret_cast<LPARAM>(GetDlgItem(box, IDOK)));
  EXPECT_TRUE(watcher.WatchUntilExit(child.Handle(), kRunTimeoutMs)) << "still running after OK";
  EXPECT_EQ(child.ExitCode(), 0u);
  EXPECT_EQ(watcher.Seen().size(), 1u) << "visible:" << Describe(watcher.Seen());
  return text;
}

// Held past half a second: one error box that says the picture was saved and
// names its file, which is whole; the clipboard keeps what it held. The run
// tells the debug output how the clipboard answered: held to the last try,
// which OpenClipboard lost.
TEST(SilentRunClipboardHeld, TheFileIsKeptAndTheBoxNamesIt) {
  PatternWindow marker(kMarkerPlace, WS_POPUP, [](int, int) { return kMarkerColour; });
  marker.ShowAndSettle();
  ASSERT_TRUE(PutTextOnClipboard("held"));
  Installation installation(Format::Jpeg);
  installation.AddSettings("CopyToClipboard=1\r\n");
  DebugOutputListener debugOutput;
  ClipboardHolder holder;
  ASSERT_TRUE(holder.Held());
  const std::string file = installation.Output() + "Screen000.jpg";
  DWORD run = 0;
  EXPECT_EQ(ReportOfTheRun(installation, &run),
            L"ファイル " + Utf8ToWide(file) + L" に保存しましたが、クリップボードにコピーできません.");
  holder.Release();
  ASSERT_TRUE(debugOutput.Listening()) << "another debug monitor has the debug output";
  const std::string told = debugOutput.WrittenBy(run);
  EXPECT_NE(told.find("Quarvelin v3: the clipboard answered "), std::string::npos) << told;
  EXPECT_NE(told.find(" ms, the last time held; the last failure: OpenClipboard, error "), std::string::npos)
      << told;
  ExpectScreenPicture(file, Format::Jpeg);
  EXPECT_EQ(TextOnClipboard(), "held");
}

// Held for a moment after the run first asks: it asks again, and the picture
// goes on the clipboard with nothing shown. The run's first ask is known only to
// lie between two looks for its clipboard window, so the clipboard may have been
// held longer than this test meant; a test slowed down so much that the run may
// rightly have given up proves nothing, and is tried again. What the run saw
// (its tries, their time, the call that failed) it tells the debug output,
// which a failure here shows.
TEST(SilentRunClipboardHeld, AMomentIsWaitedFor) {
  constexpr DWORD kHoldMs = 150;
  constexpr DWORD kSurelyWithinPatienceMs = 400;  // the run asks for half a second
  constexpr int kAttempts = 4;
  DWORD heldAtMost = 0;
  for (int attempt = 1; attempt <= kAttempts; ++attempt) {
    Installation installation(Format::Bmp);
    installation.AddSettings("CopyToClipboard=1\r\n");
    DebugOutputListener debugOutput;
    ClipboardHolder holder;
    ASSERT_TRUE(holder.Held());
    ChildProcess child = installation.Start("/s");
    child.Resume();
    DWORD notAskedYet = GetTickCount();
    DWORD seen = 0;
    while (holder.Held() && !child.WaitForExit(1)) {
      if (!seen) {
        const DWORD look = GetTickCount();
        if (ClipboardWindowOf(child.Id()))
          seen = GetTickCount();
        else
          notAskedYet = look;
      }
      if (seen && GetTickCount() - seen >= kHoldMs) holder.Release();
    }
    ASSERT_NE(seen, 0u) << "the run ended without asking for the clipboard";
    heldAtMost = GetTickCount() - notAskedYet;
    WindowWatcher watcher(child.Id());
    const HWND box = watcher.WaitForWindow(child.Handle(), L"#32770", L"Quarvelin v3", kRunTimeoutMs);
    if (box && heldAtMost > kSurelyWithinPatienceMs) {  // the box goes when the run is ended
      std::fprintf(
          stderr, "run %d: the clipboard was held for up to %lu ms and the run gave up (%s); again\n",
          attempt, static_cast<unsigned long>(heldAtMost), debugOutput.WrittenBy(child.Id()).c_str());
      continue;
    }
    ASSERT_EQ(box, nullptr) << "held for at most " << heldAtMost
                            << " ms, and the run gave up: " << WideToUtf8(DialogItemText(box, 0xFFFF))
                            << "; the run told: " << debugOutput.WrittenBy(child.Id());
    ASSERT_FALSE(child.Running()) << "still running; visible:" << Describe(watcher.Seen());
    EXPECT_EQ(child.ExitCode(), 0u);
    EXPECT_TRUE(watcher.Seen().empty()) << "visible:" << Describe(watcher.Seen());
    EXPECT_EQ(PictureOnClipboard().rgb,
              PicturePixelsOf(installation.Output() + "Screen000.bmp", Format::Bmp).rgb);
    return;
  }
  FAIL() << "in " << kAttempts << " runs this test could not let the clipboard go within "
         << kSurelyWithinPatienceMs << " ms of the run's first ask (the last: " << heldAtMost << " ms)";
}

// --- The display under the pointer: under Wine the one display, whole,
// wherever the pointer is.

TEST(SilentRunScreenUnderPointer, TheOneDisplayWholeWhereverThePointerIs) {
  PatternWindow marker(kMarkerPlace, WS_POPUP, [](int, int) { return kMarkerColour; });
  marker.ShowAndSettle();
  const int width = GetSystemMetrics(SM_CXSCREEN), height = GetSystemMetrics(SM_CYSCREEN);
  for (const POINT at : {POINT{0, 0}, POINT{width - 1, height - 1}}) {
    SCOPED_TRACE(std::to_string(at.x) + "," + std::to_string(at.y));
    ASSERT_TRUE(SetCursorPos(at.x, at.y));
    Installation installation(Format::Bmp);
    installation.AddSettings("CaptureScreenUnderPointer=1\r\n");
    RunShowingNothing(installation.Start("/s"));
    ASSERT_EQ(installation.Pictures(), (std::vector<std::string>{"Screen000.bmp"}));
    ExpectScreenPicture(installation.Output() + "Screen000.bmp", Format::Bmp);
  }
}

// --- Names by the date and time of the capture, in local time.

// The local time as the names give it, which sorts as the time does.
std::string LocalTimeNow() {
  SYSTEMTIME now;
  GetLocalTime(&now);
  char text[32];
  std::snprintf(text, sizeof text, "%04u-%02u-%02u_%02u-%02u-%02u", now.wYear, now.wMonth, now.wDay,
                now.wHour, now.wMinute, now.wSecond);
  return text;
}

// A name by date and time: the prefix, the time between `from` and `to`, then
// the extension or _2, _3 ... before it. Its time, and 1 for no suffix.
struct DateTimeName {
  std::string time;
  int count = 0;  // 0: not such a name
};

DateTimeName ReadDateTimeName(const std::string& name, const std::string& prefix,
                              const std::string& extension, const std::string& from, const std::string& to) {
  const size_t timeLength = std::string("2026-12-16_14-03-27").size();
  if (name.compare(0, prefix.size(), prefix) != 0 || name.size() < prefix.size() + timeLength) return {};
  DateTimeName read{name.substr(prefix.size(), timeLength), 0};
  const std::string rest = name.substr(prefix.size() + timeLength);
  if (read.time < from || read.time > to) return {};
  if (rest == extension) return {read.time, 1};
  if (rest.size() <= extension.size() + 1 || rest[0] != '_' ||
      rest.compare(rest.size() - extension.size(), extension.size(), extension) != 0)
    return {};
  const std::string digits = rest.substr(1, rest.size() - 1 - extension.size());
  if (digits.find_first_not_of("0123456789") != std::string::npos || digits[0] == '0') return {};
  return {read.time, std::stoi(digits)};
}

// Sixteen runs let go at the start of a second, as a hot key held down might
// start them: each picture is kept under a name of its own, the runs in one
// second numbered from the name without a suffix on, none left out; each file
// is the whole screen.
TEST(SilentRunDateTimeNames, SixteenRunsInOneSecondAreAllKept) {
  PatternWindow marker(kMarkerPlace, WS_POPUP, [](int, int) { return kMarkerColour; });
  marker.ShowAndSettle();
  Installation installation(Format::Jpeg);
  installation.AddSettings("NameByDateTime=1\r\n");
  std::vector<ChildProcess> children;
  for (int i = 0; i < 16; ++i) children.push_back(installation.Start("/s"));
  std::vector<HANDLE> handles;
  for (ChildProcess& child : children) handles.push_back(child.Handle());
  const std::string waiting = LocalTimeNow();
  while (LocalTimeNow() == waiting) Sleep(1);
  const std::string from = LocalTimeNow();
  for (ChildProcess& child : children) child.Resume();
  ASSERT_EQ(
      WaitForMultipleObjects(static_cast<DWORD>(handles.size()), handles.data(), TRUE, 4 * kRunTimeoutMs),
      WAIT_OBJECT_0)
      << "not all ended";
  const std::string to = LocalTimeNow();
  for (const ChildProcess& child : children) EXPECT_EQ(child.ExitCode(), 0u);

  const std::vector<std::string> pictures = installation.Pictures();
  ASSERT_EQ(pictures.size(), 16u);
  std::map<std::string, std::vector<int>> countsBySecond;
  for (const std::string& name : pictures) {
    const DateTimeName read = ReadDateTimeName(name, "Screen", ".jpg", from, to);
    ASSERT_NE(read.count, 0) << name << " is no name of a capture between " << from << " and " << to;
    countsBySecond[read.time].push_back(read.count);
    ExpectScreenPicture(installation.Output() + name, Format::Jpeg);
  }
  size_t most = 0;
  for (auto& second : countsBySecond) {
    std::vector<int>& counts = second.second;
    std::sort(counts.begin(), counts.end());
    for (size_t i = 0; i < counts.size(); ++i)
      EXPECT_EQ(counts[i], static_cast<int>(i) + 1) << second.first << ": a name left out";
    most = std::max(most, counts.size());
  }
  // Sixteen runs in fewer than sixteen seconds: some share one.
  EXPECT_GT(most, 1u) << "no two runs in the same second, from " << from << " to " << to;
}

// A file that cannot be created is named in the error box as the numbered
// ones are, by the time of the capture.
TEST(SilentRunDateTimeNames, TheErrorBoxNamesTheFile) {
  Installation installation(Format::Png, std::string(), true, std::string(), "a:b");
  installation.AddSettings("NameByDateTime=1\r\n");
  const std::string from = LocalTimeNow();
  const std::wstring report = ReportOfTheRun(installation);
  const std::string to = LocalTimeNow();
  const std::string text = WideToUtf8(report);
  const std::string before = "ファイル " + installation.Output(), after = " を作成できません.";
  ASSERT_EQ(text.compare(0, before.size(), before), 0) << text;
  ASSERT_GT(text.size(), before.size() + after.size());
  ASSERT_EQ(text.compare(text.size() - after.size(), after.size(), after), 0) << text;
  const std::string name = text.substr(before.size(), text.size() - before.size() - after.size());
  EXPECT_EQ(ReadDateTimeName(name, "a:b", ".png", from, to).count, 1) << name;
  EXPECT_TRUE(installation.Pictures().empty());
}

// --- A delay before the capture: nothing shown meanwhile, the picture taken
// once it is over.

// The picture appears no sooner than the delay after the run began, and not
// long after (a run takes far less than the margin); nothing shows meanwhile.
TEST(SilentRunDelay, ThePictureIsTakenOnceTheDelayIsOver) {
  constexpr DWORD kDelayMs = 2000;
  PatternWindow marker(kMarkerPlace, WS_POPUP, [](int, int) { return kMarkerColour; });
  marker.ShowAndSettle();
  Installation installation(Format::Bmp);
  installation.AddSettings("DelaySeconds=2\r\n");
  ChildProcess child = installation.Start("/s");
  WindowWatcher watcher(child.Id());
  const DWORD started = GetTickCount();
  child.Resume();
  // Seen no later than when it is looked for: its first sighting is after it
  // was written, and the delay came before.
  DWORD seen = 0;
  while (!watcher.WatchUntilExit(child.Handle(), 10)) {
    const DWORD now = GetTickCount();
    if (!seen && !installation.Pictures().empty()) seen = now - started;
    ASSERT_LT(now - started, kRunTimeoutMs) << "still running";
  }
  if (!seen) seen = GetTickCount() - started;
  EXPECT_EQ(child.ExitCode(), 0u);
  EXPECT_TRUE(watcher.Seen().empty()) << "visible:" << Describe(watcher.Seen());
  ASSERT_EQ(installation.Pictures(), (std::vector<std::string>{"Screen000.bmp"}));
  EXPECT_GE(seen, kDelayMs) << "there " << seen << " ms after the start";
  EXPECT_LE(seen, kDelayMs + ScaledMs(8000)) << "there " << seen << " ms after the start";
  ExpectScreenPicture(installation.Output() + "Screen000.bmp", Format::Bmp);
}

// The hot key pressed again while a delayed run waits starts a second run,
// which is a capture of its own: both pictures are kept.
TEST(SilentRunDelay, ARunStartedDuringAnothersDelayKeepsBothPictures) {
  PatternWindow marker(kMarkerPlace, WS_POPUP, [](int, int) { return kMarkerColour; });
  marker.ShowAndSettle();
  Installation installation(Format::Jpeg);
  installation.AddSettings("DelaySeconds=2\r\n");
  ChildProcess first = installation.Start("/s");
  first.Resume();
  Sleep(500);
  ChildProcess second = installation.Start("/s");
  second.Resume();
  ASSERT_TRUE(first.Running()) << "the first run was over before the second began";
  ASSERT_TRUE(first.WaitForExit(kRunTimeoutMs));
  ASSERT_TRUE(second.WaitForExit(kRunTimeoutMs));
  EXPECT_EQ(first.ExitCode(), 0u);
  EXPECT_EQ(second.ExitCode(), 0u);
  ASSERT_EQ(installation.Pictures(), (std::vector<std::string>{"Screen000.jpg", "Screen001.jpg"}));
  for (const char* name : {"Screen000.jpg", "Screen001.jpg"})
    ExpectScreenPicture(installation.Output() + name, Format::Jpeg);
}

// --- A word after "/s" chooses the kind for that run only.

// The settings say the window, and none is in front: the word's screen is taken
// all the same, and the settings file is left as it was.
TEST(SilentRunKind, TheWordAfterSlashSChoosesTheKindForThatRun) {
  PatternWindow marker(kMarkerPlace, WS_POPUP, [](int, int) { return kMarkerColour; });
  marker.ShowAndSettle();
  for (const char* word : {"/screen", "/ALLSCREENS", "/underpointer"}) {
    SCOPED_TRACE(word);
    Installation installation(Format::Bmp, std::string(), false);
    const std::vector<uint8_t> settings =
        ReadBytes(installation.Exe().substr(0, installation.Exe().size() - 4) + ".ini");
    RunShowingNothing(installation.Start(std::string("/s ") + word));
    ASSERT_EQ(installation.Pictures(), (std::vector<std::string>{"Screen000.bmp"}));
    ExpectScreenPicture(installation.Output() + "Screen000.bmp", Format::Bmp);
    EXPECT_EQ(ReadBytes(installation.Exe().substr(0, installation.Exe().size() - 4) + ".ini"), settings);
  }
}

// A word the program does not know: one error box that names it, as it was
// typed, nothing captured, and the run ends with exit code 0 once it is answered.
TEST(SilentRunKind, AWordItDoesNotKnowIsReportedAndNothingIsCaptured) {
  for (const char* word : {"/Regions", "/foo"}) {
    SCOPED_TRACE(word);
    Installation installation(Format::Jpeg);
    ChildProcess child = installation.Start(std::string("/s ") + word);
    WindowWatcher watcher(child.Id());
    child.Resume();
    const HWND box = watcher.WaitForWindow(child.Handle(), L"#32770", L"Quarvelin v3", kRunTimeoutMs);
    ASSERT_NE(box, nullptr) << "visible:" << Describe(watcher.Seen());
    EXPECT_EQ(DialogItemText(box, 0xFFFF),
              L"コマンド ラインの " + Utf8ToWide(word) +
                  L" はわかりません。/s の後には /region、/lastregion、/screen、/window、/allscreens、"
                  L"/underpointer のどれかを置けます.");
    PostMessageW(box, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED),
                 reinterpret_cast<LPARAM>(GetDlgItem(box, IDOK)));
    ASSERT_TRUE(watcher.WatchUntilExit(child.Handle(), kRunTimeoutMs)) << "still running after OK";
    EXPECT_EQ(child.ExitCode(), 0u);
    EXPECT_EQ(watcher.Seen().size(), 1u) << "visible:" << Describe(watcher.Seen());
    EXPECT_TRUE(installation.Pictures().empty());
  }
}

// "/s /lastregion" with a region kept: that region of the screen at once, with
// nothing shown, pixel for pixel what was painted there; one reaching past the
// screen's edge as far as the screen goes. The region stays as it was kept.
TEST(SilentRunKind, TheLastRegionIsTakenAtOnceWithNothingShown) {
  const int width = GetSystemMetrics(SM_CXSCREEN), height = GetSystemMetrics(SM_CYSCREEN);
  PatternWindow screen({0, 0, width, height}, WS_POPUP, FinePattern);
  screen.ShowAndSettle();
  const struct {
    RECT kept;
    RECT taken;
  } cases[] = {
      {{37, 21, 437, 321}, {37, 21, 437, 321}},
      {{width - 50, height - 40, width + 70, height + 60}, {width - 50, height - 40, width, height}},
  };
  for (const auto& c : cases) {
    const std::string kept = std::to_string(c.kept.left) + "," + std::to_string(c.kept.top) + "," +
                             std::to_string(c.kept.right) + "," + std::to_string(c.kept.bottom);
    SCOPED_TRACE(kept);
    Installation installation(Format::Bmp);
    installation.AddSettings("LastRegion=" + kept + "\r\n");
    const std::string ini = installation.Exe().substr(0, installation.Exe().size() - 4) + ".ini";
    const std::vector<uint8_t> settings = ReadBytes(ini);
    RunShowingNothing(installation.Start("/s /LastRegion"));
    ASSERT_EQ(installation.Pictures(), (std::vector<std::string>{"Screen000.bmp"}));
    const PicturePixels picture = PicturePixelsOf(installation.Output() + "Screen000.bmp", Format::Bmp);
    ASSERT_EQ(picture.width, c.taken.right - c.taken.left);
    ASSERT_EQ(picture.height, c.taken.bottom - c.taken.top);
    EXPECT_EQ(WrongPixels(picture, [&](int32_t x,
                                       int32_t y) { return FinePattern(c.taken.left + x, c.taken.top + y); }),
              0);
    EXPECT_EQ(ReadBytes(ini), settings);
  }
}

// --- A run killed at any moment of its write (Task Manager, a log-off, a
// crash) leaves a whole picture or none, and nothing else: on a 4K screen,
// where the write takes long enough to be hit, in the world of a display of
// that size (ctest runs this suite there too; on a smaller screen it is skipped).

// Every entry of the folder but "." and "..".
std::vector<std::string> EverythingIn(const std::string& folder) {
  std::vector<std::string> names;
  WIN32_FIND_DATAW entry;
  HANDLE find = FindFirstFileW(WidePath(folder + "*").c_str(), &entry);
  if (find == INVALID_HANDLE_VALUE) return names;
  UniqueFind owned(find);
  do {
    const std::wstring name = entry.cFileName;
    if (name != L"." && name != L"..") names.push_back(WideToUtf8(name));
  } while (FindNextFileW(find, &entry));
  std::sort(names.begin(), names.end());
  return names;
}

bool EndsWith(const std::vector<uint8_t>& bytes, const std::vector<uint8_t>& end) {
  return bytes.size() >= end.size() && std::equal(end.begin(), end.end(), bytes.end() - end.size());
}

// A whole screen picture: every byte its header promises, its end marker, and
// decoded to the screen's size.
void ExpectWholeScreenPicture(const std::string& path, Format format) {
  const std::vector<uint8_t> bytes = ReadBytes(path);
  const size_t width = GetSystemMetrics(SM_CXSCREEN), height = GetSystemMetrics(SM_CYSCREEN);
  if (format == Format::Bmp) {
    ASSERT_GE(bytes.size(), 54u) << path;
    const size_t promised = bytes[2] | bytes[3] << 8 | bytes[4] << 16 | static_cast<size_t>(bytes[5]) << 24;
    EXPECT_EQ(bytes.size(), promised) << path;
    EXPECT_EQ(bytes.size(), 54 + (width * 3 + 3) / 4 * 4 * height) << path;
  } else if (format == Format::Jpeg) {
    EXPECT_TRUE(EndsWith(bytes, {0xFF, 0xD9})) << path << ": no end marker";
  } else {
    EXPECT_TRUE(EndsWith(bytes, {0, 0, 0, 0, 'I', 'E', 'N', 'D', 0xAE, 0x42, 0x60, 0x82}))
        << path << ": no IEND";
  }
  const PicturePixels picture = PicturePixelsOf(path, format);
  EXPECT_EQ(static_cast<size_t>(picture.width), width) << path;
  EXPECT_EQ(static_cast<size_t>(picture.height), height) << path;
}

// Microseconds on a steady clock.
int64_t NowUs() {
  LARGE_INTEGER now, frequency;
  QueryPerformanceCounter(&now);
  QueryPerformanceFrequency(&frequency);
  return now.QuadPart * 1000000 / frequency.QuadPart;
}

// Waits, looking without pause, until the folder holds an entry that
// `wanted` accepts or the process ends; whether one came.
bool WaitForEntry(const std::string& folder, HANDLE process, bool (*wanted)(const std::string&)) {
  for (;;) {
    for (const std::string& name : EverythingIn(folder))
      if (wanted(name)) return true;
    if (WaitForSingleObject(process, 0) == WAIT_OBJECT_0) return false;
  }
}

bool IsUnnamedFile(const std::string& name) {
  return !IsPicture(name);
}

class SilentRunKilled : public ::testing::TestWithParam<Format> {};

TEST_P(SilentRunKilled, LeavesAWholePictureOrNoneAndNothingElse) {
  if (GetSystemMetrics(SM_CXSCREEN) < 3840 || GetSystemMetrics(SM_CYSCREEN) < 2160)
    GTEST_SKIP() << "runs on a 4K screen";
  const Format format = GetParam();
  const std::string picture = "Screen000" + std::string(Extension(format));
  // Fine detail over the whole screen: the longest writes.
  PatternWindow screen({0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)}, WS_POPUP,
                       FinePattern);
  screen.ShowAndSettle();

  // One run to its end, watched: how long its write takes, from the moment its
  // unnamed file appears to the moment its picture is named.
  int64_t writeUs = 0;
  {
    Installation installation(format);
    ChildProcess child = installation.Start("/s");
    child.Resume();
    ASSERT_TRUE(WaitForEntry(installation.Output(), child.Handle(), IsUnnamedFile))
        << "no file was written into";
    const int64_t start = NowUs();
    ASSERT_TRUE(WaitForEntry(installation.Output(), child.Handle(), IsPicture) ||
                !installation.Pictures().empty());
    writeUs = NowUs() - start;
    ASSERT_TRUE(child.WaitForExit(kRunTimeoutMs)) << "still running";
    ASSERT_EQ(EverythingIn(installation.Output()), std::vector<std::string>{picture});
    ExpectWholeScreenPicture(installation.Output() + picture, format);
  }

  // Killed at once, then at moments spread over the write and a little past
  // it, counted from its unnamed file's appearance, then after its end; each
  // seen at the moment of the kill: before its file, while it writes, or once
  // its picture is named.
  constexpr int kDuringTheWrite = 12;
  int before = 0, writing = 0, named = 0;
  for (int kill = -1; kill <= kDuringTheWrite + 1; ++kill) {
    const int64_t delayUs = kill < 0 ? 0 : writeUs * kill / (kDuringTheWrite - 1);
    SCOPED_TRACE("kill " + std::to_string(kill) + ", " + std::to_string(delayUs) + " us into a write of " +
                 std::to_string(writeUs));
    Installation installation(format);
    ChildProcess child = installation.Start("/s");
    child.Resume();
    if (kill > kDuringTheWrite) {
      child.WaitForExit(kRunTimeoutMs);
    } else if (kill >= 0) {
      WaitForEntry(installation.Output(), child.Handle(), IsUnnamedFile);
      for (const int64_t start = NowUs(); NowUs() - start < delayUs;) {
      }
    }
    const std::vector<std::string> atTheKill = EverythingIn(installation.Output());
    TerminateProcess(child.Handle(), 1);
    ASSERT_TRUE(child.WaitForExit(kRunTimeoutMs));
    const std::vector<std::string> pictures = installation.Pictures();
    if (!pictures.empty())
      ++named;
    else if (!atTheKill.empty())
      ++writing;
    else
      ++before;
    // A name holds a whole picture, and nothing else is left.
    EXPECT_EQ(EverythingIn(installation.Output()), pictures);
    ASSERT_LE(pictures.size(), 1u);
    for (const std::string& name : pictures) ExpectWholeScreenPicture(installation.Output() + name, format);
  }
  std::printf("%s: a write of %.1f ms; %d kills before the file, %d while writing, %d once named\n",
              NameOf(format), writeUs / 1000.0, before, writing, named);
  // Every moment was hit: before, during and after the write.
  EXPECT_GT(before, 0);
  EXPECT_GT(writing, 0);
  EXPECT_GT(named, 0);
}

INSTANTIATE_TEST_SUITE_P(Formats, SilentRunKilled, ::testing::Values(Format::Bmp, Format::Jpeg, Format::Png),
                         [](const ::testing::TestParamInfo<Format>& info) { return NameOf(info.param); });

}  // namespace
