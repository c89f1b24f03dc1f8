#include "pictures/lFileFuncs.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <functional>
#include <iterator>
#include <vector>

#include "base/errors.h"
#include "tests/pictures/claims_at_once.h"
#include "tests/pictures/unnamed_files.h"
#include "tests/support/test_files.h"

namespace {

std::string Numbered(const std::string& prefix, int number, const std::string& ext) {
  char digits[8];
  std::snprintf(digits, sizeof digits, "%.3d", number);
  return prefix + digits + ext;
}

struct NamingCase {
  const char* what;
  std::vector<std::string> files;  // existing files in the directory
  std::vector<std::string> dirs;   // existing directories in it
  bool trailingSeparator;
  const char* prefix;
  const char* ext;
  const char* expected;  // joined to the path as given; "" for no name
};

TEST(GetSerialFileName, NamingCasesOnARealDirectory) {
  const NamingCase cases[] = {
      {"empty directory", {}, {}, true, "Screen", ".jpg", "Screen000.jpg"},
      {"first gap is filled",
       {"Screen000.jpg", "Screen002.jpg"},
       {},
       true,
       "Screen",
       ".jpg",
       "Screen001.jpg"},
      {"other extension does not count", {"Screen000.bmp"}, {}, true, "Screen", ".jpg", "Screen000.jpg"},
      {"extension without dot", {}, {}, true, "Screen", "bmp", "Screen000.bmp"},
      {"empty extension", {}, {}, true, "Screen", "", "Screen000."},
      {"a directory is not taken", {}, {"Screen000.jpg"}, true, "Screen", ".jpg", "Screen000.jpg"},
      {"no separator is inserted", {}, {}, false, "Screen", ".jpg", "Screen000.jpg"},
      {"empty prefix", {"000.bmp"}, {}, true, "", ".bmp", "001.bmp"},
      {"last number", {}, {}, true, "S", ".bmp", nullptr},
  };
  for (const NamingCase& c : cases) {
    SCOPED_TRACE(c.what);
    TempDir dir;
    std::vector<std::string> files = c.files;
    std::string expected = c.expected ? c.expected : "S999.bmp";
    if (!c.expected)
      for (int n = 0; n < 999; ++n) files.push_back(Numbered("S", n, ".bmp"));
    for (const std::string& f : files) WriteBytes(dir / f, {});
    for (const std::string& d : c.dirs) MakeDirectory(dir / d);
    std::string path = dir.Path();
    if (!c.trailingSeparator) path.pop_back();
    EXPECT_EQ(LFileFunc::GetSerialFileName(path, c.prefix, c.ext), path + expected);
  }
}

TEST(GetSerialFileName, AllThousandNamesTakenGivesEmptyText) {
  TempDir dir;
  for (int n = 0; n < 1000; ++n) WriteBytes(dir / Numbered("Screen", n, ".bmp"), {});
  EXPECT_EQ(LFileFunc::GetSerialFileName(dir.Path(), "Screen", ".bmp"), "");
  EXPECT_FALSE(PathExists(dir / "Screen1000.bmp"));
}

TEST(AddTrailingBackslash, AddsOnlyWhenMissing) {
  EXPECT_EQ(LFileFunc::AddTrailingBackslash("C:\\shots"), "C:\\shots\\");
  EXPECT_EQ(LFileFunc::AddTrailingBackslash("C:\\"), "C:\\");
  EXPECT_EQ(LFileFunc::AddTrailingBackslash("D:\\a b\\"), "D:\\a b\\");
  EXPECT_EQ(LFileFunc::AddTrailingBackslash(""), "\\");
  // A folder ending in 表, whose Shift-JIS second byte was the byte of "\": in
  // UTF-8 it ends in no backslash, so one is added; after the backslash, none.
  const std::string hyo = "C:\\shots\\\xE8\xA1\xA8";
  EXPECT_EQ(LFileFunc::AddTrailingBackslash(hyo), hyo + "\\");
  EXPECT_EQ(LFileFunc::AddTrailingBackslash(hyo + "\\"), hyo + "\\");
}

// Each claim names its whole file with the first free number, and a name it
// gives is taken for the next; nothing else is left in the folder.
TEST(ClaimSerialFile, NamesTheFileWithTheFirstFreeNumberAndTheNextClaimTakesTheNext) {
  TempDir dir;
  WriteBytes(dir / "Screen000.jpg", {1});
  EXPECT_EQ(FirstSerialFileName(dir.Path(), "Screen", ".jpg"), dir / "Screen001.jpg");
  OutputFile first = UnnamedWith(dir / "Screen001.jpg", {2});
  EXPECT_EQ(ClaimSerialFile(first, dir / "Screen001.jpg", dir.Path(), "Screen", ".jpg"),
            dir / "Screen001.jpg");
  EXPECT_EQ(first.Path(), dir / "Screen001.jpg");
  OutputFile second = UnnamedWith(dir / "Screen002.jpg", {3});
  // A name found free before another took it: the first free one then.
  EXPECT_EQ(ClaimSerialFile(second, dir / "Screen001.jpg", dir.Path(), "Screen", ".jpg"),
            dir / "Screen002.jpg");
  first = OutputFile();
  second = OutputFile();
  EXPECT_EQ(ReadBytes(dir / "Screen000.jpg"), std::vector<uint8_t>{1});
  EXPECT_EQ(ReadBytes(dir / "Screen001.jpg"), std::vector<uint8_t>{2});
  EXPECT_EQ(ReadBytes(dir / "Screen002.jpg"), std::vector<uint8_t>{3});
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.Path()), {}), 3);
}

// A capture with no name left is lost, and the user must hear of it.
TEST(ClaimSerialFile, AllNamesTakenIsAnErrorNamingTheFolderAndPrefix) {
  TempDir dir;
  for (int n = 0; n < 1000; ++n) WriteBytes(dir / Numbered("Shot", n, ".bmp"), {});
  // Found before a picture is written, and again when one would be named.
  OutputFile file = UnnamedWith(dir / "Shot999.bmp");
  for (const auto& claim : {std::function<void()>([&] { FirstSerialFileName(dir.Path(), "Shot", "bmp"); }),
                            std::function<void()>([&] {
                              ClaimSerialFile(file, dir / "Shot999.bmp", dir.Path(), "Shot", "bmp");
                            })}) {
    try {
      claim();
      ADD_FAILURE() << "a name was found";
    } catch (const EAllNamesTaken& error) {
      EXPECT_EQ(error.Message(), "ファイル名 " + (dir / "Shot000.bmp") +
                                     " から Shot999.bmp までの 1000 個はすべて使われています");
    }
  }
  EXPECT_FALSE(PathExists(dir / "Shot1000.bmp"));
}

// Names Windows allows no file to have fail as a file that cannot be created,
// naming the first of them, and leave nothing behind: a ":" would otherwise
// write into a hidden stream, and a device's name (NUL.000.jpg is NUL) would
// seem taken at every number.
TEST(ClaimSerialFile, ANameWindowsRefusesCannotBeCreated) {
  for (const char* prefix : {"a:b", "a*b", "a?b", "a|b", "a<b", "a>b", "a\"b", "NUL.", "nul.", "CON.png.",
                             "AUX .", "COM1.", "lpt9.", "CONOUT$."}) {
    SCOPED_TRACE(prefix);
    TempDir dir;
    try {
      FirstSerialFileName(dir.Path(), prefix, ".bmp");
      ADD_FAILURE() << "a name was found";
    } catch (const EFCreateError& error) {
      EXPECT_EQ(error.Message(), "ファイル " + (dir / prefix) + "000.bmp を作成できません");
    } catch (const Exception& error) {
      ADD_FAILURE() << error.Message();
    }
    EXPECT_TRUE(std::filesystem::is_empty(dir.Path())) << "a file was left behind";
  }
}

TEST(ClaimSerialFile, ADirectoryOfTheNameFailsLikeTheWriterWould) {
  TempDir dir;
  MakeDirectory(dir / "Screen000.bmp");
  OutputFile file = UnnamedWith(dir / "Screen000.bmp");
  try {
    ClaimSerialFile(file, dir / "Screen000.bmp", dir.Path(), "Screen", ".bmp");
    ADD_FAILURE() << "the file was named";
  } catch (const EFCreateError& error) {
    EXPECT_EQ(error.Message(), "ファイル " + (dir / "Screen000.bmp") + " を作成できません");
  }
}

TEST(ClaimSerialFile, ClaimsRacingAtOnceNeverShareAName) {
  constexpr int kClaims = 8;
  // Each round lets all claims go at the same moment, so that several of them see
  // the same free name; a lost race must then move on to the next one.
  for (int round = 0; round < 20; ++round) {
    SCOPED_TRACE("round " + std::to_string(round));
    TempDir dir;
    std::vector<std::string> expected;
    for (int n = 0; n < kClaims; ++n) expected.push_back(dir / Numbered("Race", n, ".jpg"));
    EXPECT_EQ(ClaimedAtOnce(kClaims,
                            [&dir] {
                              const std::string first = FirstSerialFileName(dir.Path(), "Race", ".jpg");
                              OutputFile file = UnnamedWith(first);
                              return ClaimSerialFile(file, first, dir.Path(), "Race", ".jpg");
                            }),
              expected);
  }
}

}  // namespace
