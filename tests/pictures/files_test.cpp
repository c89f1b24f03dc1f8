#include "pictures/files.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "base/errors.h"
#include "base/path_exists.h"
#include "tests/support/test_files.h"

namespace {

// What is already at the name before CreateNew.
enum class Before { Nothing, FileWithBytes, EmptyFile, OpenFileJustCreated, Directory, NoParentDirectory };
enum class Outcome { Opens, StaysClosed, Fails };

const std::vector<uint8_t> kOldBytes = {0xFF, 0xD8, 1, 2, 3};
const std::vector<uint8_t> kNewBytes = {'n', 'e', 'w'};

struct ExclusiveCase {
  const char* what;
  Before before;
  Outcome outcome;
  std::vector<uint8_t> bytesAfter;  // in the file once closed; kNewBytes are written when it opens
};

TEST(OutputFileCreateNew, OpensOnlyWhereNothingOfTheNameExists) {
  const ExclusiveCase cases[] = {
      {"absent name", Before::Nothing, Outcome::Opens, kNewBytes},
      {"file with bytes", Before::FileWithBytes, Outcome::StaysClosed, kOldBytes},
      {"empty file", Before::EmptyFile, Outcome::StaysClosed, {}},
      {"file another claim holds open", Before::OpenFileJustCreated, Outcome::StaysClosed, kOldBytes},
      {"directory", Before::Directory, Outcome::Fails, {}},
      {"missing parent directory", Before::NoParentDirectory, Outcome::Fails, {}},
  };
  for (const ExclusiveCase& c : cases) {
    SCOPED_TRACE(c.what);
    TempDir dir;
    std::string name = dir / "Screen000.jpg";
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
      case Before::OpenFileJustCreated:
        holder = OutputFile::CreateNew(name);
        ASSERT_TRUE(holder.IsOpen());
        holder.Write(kOldBytes.data(), kOldBytes.size());
        break;
      case Before::Directory:
        MakeDirectory(name);
        break;
      case Before::NoParentDirectory:
        name = dir / ("missing" + std::string(1, kSep) + "Screen000.jpg");
        break;
    }

    if (c.outcome == Outcome::Fails) {
      EXPECT_THROW(OutputFile::CreateNew(name), EFCreateError);
      EXPECT_EQ(DirectoryExists(name), c.before == Before::Directory);
      EXPECT_FALSE(FileExists(name));
      continue;
    }
    OutputFile file;
    EXPECT_NO_THROW(file = OutputFile::CreateNew(name));
    EXPECT_EQ(file.IsOpen(), c.outcome == Outcome::Opens);
    if (file.IsOpen()) {
      EXPECT_EQ(file.Path(), name);
      file.Write(kNewBytes.data(), kNewBytes.size());
    }
    file = OutputFile();  // closed, so that the file can be read on Windows too
    holder = OutputFile();
    EXPECT_EQ(ReadBytes(name), c.bytesAfter);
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
