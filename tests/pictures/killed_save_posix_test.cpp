// A save killed at any moment of its write (SIGKILL, as a crash or the
// system's end takes a process) leaves the whole picture or nothing at all.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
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

TEST(SaveNumberedPictureKilled, LeavesTheWholePictureOrNothing) {
  Bitmap24 picture(1920, 1080);
  PaintNoise(picture);
  for (PictureFormat format : {PictureFormat::Bmp, PictureFormat::Jpeg, PictureFormat::Png}) {
    const std::string name = std::string("Noise000") + FormatInfo(format).extension;
    SCOPED_TRACE(name);
    // The picture saved to its end: its bytes, and how long a save takes.
    TempDir whole;
    const auto start = std::chrono::steady_clock::now();
    SaveNumberedPicture(picture, whole.Path(), "Noise", format);
    const auto saveTime = std::chrono::steady_clock::now() - start;
    const std::vector<uint8_t> bytes = ReadBytes(whole / name);

    // Killed at moments from its start to past its end.
    constexpr int kKills = 12;
    int absent = 0, present = 0;
    for (int kill = 0; kill < kKills; ++kill) {
      TempDir dir;
      const pid_t child = fork();
      ASSERT_GE(child, 0);
      if (child == 0) {
        SaveNumberedPicture(picture, dir.Path(), "Noise", format);
        _exit(0);
      }
      std::this_thread::sleep_for(saveTime * kill / (kKills - 2));
      ::kill(child, SIGKILL);
      int status = 0;
      waitpid(child, &status, 0);
      const std::vector<std::string> left = Entries(dir.Path());
      if (left.empty()) {
        ++absent;
        continue;
      }
      ++present;
      EXPECT_EQ(left, std::vector<std::string>{name}) << "killed at " << kill;
      EXPECT_TRUE(ReadBytes(dir / name) == bytes) << "killed at " << kill << ": not the whole picture";
    }
    // Kills before the name was given, and after.
    EXPECT_GT(absent, 0);
    EXPECT_GT(present, 0);
  }
}

}  // namespace
