// A save killed at any moment of its write (SIGKILL, as a crash or the
// system's end takes a process) leaves the whole picture or nothing at all.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "pictures/picture_formats.h"
#include "tests/pictures/picture_fixtures.h"
#include "tests/support/test_files.h"

namespace {

std::vector<std::string> Entries(const std::string& folder) {
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(folder))
    names.push_back(entry.path().filename().string());
  return names;
}

// Saves the picture in a child process, killed after delay; none: waited for
// to its end.
void SaveInAChildKilledAfter(const Bitmap24& picture, const std::string& folder, PictureFormat format,
                             std::chrono::steady_clock::duration delay, bool kill) {
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    SaveNumberedPicture(picture, folder, "Noise", format);
    _exit(0);
  }
  if (kill) {
    std::this_thread::sleep_for(delay);
    ::kill(child, SIGKILL);
  }
  int status = 0;
  waitpid(child, &status, 0);
}

TEST(SaveNumberedPictureKilled, LeavesTheWholePictureOrNothing) {
  Bitmap24 picture(1920, 1080);
  PaintNoise(picture);
  for (PictureFormat format : {PictureFormat::Bmp, PictureFormat::Jpeg, PictureFormat::Png}) {
    const std::string name = std::string("Noise000") + FormatInfo(format).extension;
    SCOPED_TRACE(name);
    // The picture saved to its end in a child: its bytes, and how long that takes.
    TempDir whole;
    const auto start = std::chrono::steady_clock::now();
    SaveInAChildKilledAfter(picture, whole.Path(), format, {}, false);
    const auto saveTime = std::chrono::steady_clock::now() - start;
    const std::vector<uint8_t> bytes = ReadBytes(whole / name);

    // Killed at once, at moments spread over the save and well past it, then
    // not at all.
    constexpr int kKills = 12;
    int absent = 0, named = 0;
    for (int kill = 0; kill <= kKills; ++kill) {
      TempDir dir;
      SaveInAChildKilledAfter(picture, dir.Path(), format, saveTime * kill / (kKills - 4), kill < kKills);
      const std::vector<std::string> left = Entries(dir.Path());
      if (left.empty() && kill < kKills) {
        ++absent;
        continue;
      }
      if (kill < kKills) ++named;
      EXPECT_EQ(left, std::vector<std::string>{name}) << "killed at " << kill;
      EXPECT_TRUE(ReadBytes(dir / name) == bytes) << "killed at " << kill << ": not the whole picture";
    }
    std::printf("%s: a save of %.1f ms killed %d times: %d left nothing, %d the picture\n", name.c_str(),
                std::chrono::duration<double, std::milli>(saveTime).count(), kKills, absent, named);
    EXPECT_GT(absent, 0);
  }
}

}  // namespace
