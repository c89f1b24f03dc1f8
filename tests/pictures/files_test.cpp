#include "pictures/files.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <iterator>
#include <utility>
#include <vector>

#include "base/errors.h"
#include "base/path_exists.h"
#include "tests/support/test_files.h"

namespace {

// What is already at the name before Publish.
enum class Before { Nothing, FileWithBytes, EmptyFile, FileAnotherPublishHoldsOpen, Directory };
enum class Outcome { Named, Taken, Fails };

const std::vector<uint8_t> kOldBytes = {0xFF, 0xD8, 1, 2, 3};
const std::vector<uint8_t> kNewBytes = {'n', 'e', 'w'};

size_t EntriesIn(const std::string& folder) {
  return static_cast<size_t>(std::distance(std::filesystem::directory_iterator(folder), {}));
}

struct PublishCase {
  const char* what;
  Before before;
  Outcome outcome;
  std::vector<uint8_t> bytesAfter;  // at the name once closed
};

// The unnamed file takes the name only where nothing has it, never replacing
// a file; one that keeps no name leaves nothing behind in the folder.
TEST(OutputFilePublish, NamesTheFileOnlyWhereNothingHasTheName) {
  const PublishCase cases[] = {
      {"absent name", Before::Nothing, Outcome::Named, kNewBytes},
      {"file with bytes", Before::FileWithBytes, Outcome::Taken, kOldBytes},
      {"empty file", Before::EmptyFile, Outcome::Taken, {}},
      {"file another publish holds open", Before::FileAnotherPublishHoldsOpen, Outcome::Taken, kOldBytes},
      {"directory", Before::Directory, Outcome::Fails, {}},
  };
  for (const PublishCase& c : cases) {
    SCOPED_TRACE(c.what);
    TempDir dir;
    const std::string name = dir / "Screen000.jpg";
    OutputFile holder;
    switch (c.before) {
      case Before::Nothing:
        break;
      case Before::FileWithBytes:
        WriteBytes(name, kOldBytes);
        break;
      case Before::EmptyFile:
        WriteBytes(name, {});
        break;
      case Before::FileAnotherPublishHoldsOpen:
        holder = OutputFile::CreateUnnamed(name);
        holder.Write(kOldBytes.data(), kOldBytes.size());
        ASSERT_TRUE(holder.Publish(name));
        break;
      case Before::Directory:
        MakeDirectory(name);
        break;
    }

    OutputFile file = OutputFile::CreateUnnamed(name);
    ASSERT_TRUE(file.IsOpen());
    EXPECT_NE(file.Path(), name);
    file.Write(kNewBytes.data(), kNewBytes.size());
    if (c.outcome == Outcome::Fails) {
      try {
        file.Publish(name);
        ADD_FAILURE() << "named";
      } catch (const EFCreateError& error) {
        EXPECT_EQ(error.Message(), "ファイル " + name + " を作成できません");
      }
      EXPECT_TRUE(DirectoryExists(name));
    } else {
      EXPECT_EQ(file.Publish(name), c.outcome == Outcome::Named);
      if (c.outcome == Outcome::Named) {
        EXPECT_EQ(file.Path(), name);
      }
    }
    file = OutputFile();  // closed, so that the file can be read on Windows too
    holder = OutputFile();
    if (c.outcome != Outcome::Fails) {
      EXPECT_EQ(ReadBytes(name), c.bytesAfter);
    }
    // Whatever happened, the name alone is left: a file or the folder.
    EXPECT_EQ(EntriesIn(dir.Path()), 1u) << "an unnamed file was left";
  }
}

// A folder that takes no new file is reported under the name the picture
// would have taken.
TEST(OutputFileCreateUnnamed, AFolderThatTakesNoFileIsNamedByThePicturesName) {
  TempDir dir;
  std::vector<std::string> names = {dir / ("missing" + std::string(1, kSep) + "Screen000.jpg")};
  if (!ReadOnlyDir().empty()) names.push_back(ReadOnlyDir() + "Screen000.jpg");
  for (const std::string& name : names) {
    SCOPED_TRACE(name);
    try {
      OutputFile::CreateUnnamed(name);
      ADD_FAILURE() << "a file was made";
    } catch (const EFCreateError& error) {
      EXPECT_EQ(error.Message(), "ファイル " + name + " を作成できません");
    }
  }
}

// A file left open stays locked on Windows until the process ends, and every
// capture of a long-running dialog would leak one.
TEST(OutputFileOwnership, TheOwnerClosesTheFileWhenItGoes) {
  TempDir dir;
  const std::string name = dir / "Screen000.bmp";
  {
    OutputFile file = OutputFile::Create(name);
    ASSERT_TRUE(HeldOpen(name));
    OutputFile taker(std::move(file));
    EXPECT_TRUE(HeldOpen(name));
  }
  EXPECT_FALSE(HeldOpen(name));
}

TEST(OutputFileOwnership, AssigningClosesTheFileHeldBefore) {
  TempDir dir;
  const std::string first = dir / "Screen000.bmp", second = dir / "Screen001.bmp";
  OutputFile file = OutputFile::Create(first);
  ASSERT_TRUE(HeldOpen(first));
  file = OutputFile::Create(second);
  EXPECT_FALSE(HeldOpen(first));
  EXPECT_TRUE(HeldOpen(second));
  file = OutputFile();
  EXPECT_FALSE(HeldOpen(second));
}

}  // namespace
