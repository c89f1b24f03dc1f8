// The way a picture takes its name where a file system gives a file one name
// only (FAT): Wine's folders take hard links, so the pieces are run here directly.
#include "pictures/unnamed_file_win32.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "base/errors.h"
#include "pictures/file_errors.h"
#include "tests/support/test_files.h"

namespace {

std::vector<std::string> Entries(const std::string& folder) {
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(folder))
    names.push_back(entry.path().filename().string());
  return names;
}

// A doomed file holding bytes, as the picture's writer leaves it.
UniqueFile DoomedWith(const std::string& folder, const std::vector<uint8_t>& bytes) {
  std::string path;
  UniqueFile file = CreateUnnamedFileIn(folder, FILE_SHARE_DELETE, FILE_FLAG_DELETE_ON_CLOSE, path);
  DWORD written = 0;
  if (!file || !WriteFile(file.Get(), bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr))
    throw std::runtime_error("no doomed file in " + folder);
  return file;
}

const std::vector<uint8_t> kPicture = {'B', 'M', 1, 2, 3, 4};

// The copy takes the first name no file has, never replacing one, and refuses
// a folder's; closed unnamed it goes, and with it the doomed file.
TEST(RenameWithoutReplacing, TheCopyTakesOnlyAFreeNameAndGoesWhenItTakesNone) {
  TempDir dir;
  WriteBytes(dir / "Screen000.bmp", {9});
  MakeDirectory(dir / "Screen001.bmp");
  {
    UniqueFile doomed = DoomedWith(dir.Path(), kPicture);
    std::string path;
    UniqueFile copy = CopyIntoFileMarkedForDeletion(doomed.Get(), dir.Path(), dir / "Screen000.bmp", path);
    EXPECT_EQ(FolderOf(path), dir.Path());
    EXPECT_FALSE(RenameWithoutReplacing(copy.Get(), dir / "Screen000.bmp"));
    try {
      RenameWithoutReplacing(copy.Get(), dir / "Screen001.bmp");
      ADD_FAILURE() << "renamed onto a folder";
    } catch (const EFCreateError& error) {
      EXPECT_EQ(error.Message(), "ファイル " + (dir / "Screen001.bmp") + " を作成できません");
    }
    EXPECT_TRUE(RenameWithoutReplacing(copy.Get(), dir / "Screen002.bmp"));
  }
  EXPECT_EQ(ReadBytes(dir / "Screen000.bmp"), std::vector<uint8_t>{9});
  EXPECT_EQ(ReadBytes(dir / "Screen002.bmp"), kPicture);
  EXPECT_EQ(Entries(dir.Path()),
            (std::vector<std::string>{"Screen000.bmp", "Screen001.bmp", "Screen002.bmp"}));

  {
    UniqueFile doomed = DoomedWith(dir.Path(), kPicture);
    std::string path;
    UniqueFile copy = CopyIntoFileMarkedForDeletion(doomed.Get(), dir.Path(), dir / "Screen003.bmp", path);
    EXPECT_FALSE(RenameWithoutReplacing(copy.Get(), dir / "Screen002.bmp"));
  }
  {
    // Ended before any name is tried, as by a process killed then.
    UniqueFile doomed = DoomedWith(dir.Path(), kPicture);
    std::string path;
    UniqueFile copy = CopyIntoFileMarkedForDeletion(doomed.Get(), dir.Path(), dir / "Screen003.bmp", path);
  }
  EXPECT_EQ(Entries(dir.Path()),
            (std::vector<std::string>{"Screen000.bmp", "Screen001.bmp", "Screen002.bmp"}))
      << "an unnamed file was left";
}

TEST(CopyIntoFileMarkedForDeletion, AFolderThatTakesNoFileIsNamedByThePicturesName) {
  const std::string readOnly = ReadOnlyDir();
  if (readOnly.empty()) GTEST_SKIP() << "no read-only mount";
  TempDir dir;
  UniqueFile doomed = DoomedWith(dir.Path(), kPicture);
  std::string path;
  try {
    CopyIntoFileMarkedForDeletion(doomed.Get(), readOnly, readOnly + "Screen000.bmp", path);
    ADD_FAILURE() << "copied";
  } catch (const EFCreateError& error) {
    EXPECT_EQ(error.Message(), "ファイル " + readOnly + "Screen000.bmp を作成できません");
  }
}

}  // namespace
