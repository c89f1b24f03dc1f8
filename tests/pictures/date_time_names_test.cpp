#include "pictures/date_time_names.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "base/errors.h"
#include "tests/pictures/claims_at_once.h"
#include "tests/pictures/unnamed_files.h"
#include "tests/support/test_files.h"

namespace {

const LocalTime kTaken = {2026, 12, 16, 14, 3, 27};
const std::string kName = "Screen2026-12-16_14-03-27";

// Each part as wide as its largest value, so that later is after as text.
TEST(DateTimeText, SortsAsTheTimeDoes) {
  const struct {
    LocalTime time;
    const char* text;
  } cases[] = {
      {{2026, 12, 16, 14, 3, 27}, "2026-12-16_14-03-27"},
      {{2027, 1, 2, 3, 4, 5}, "2027-01-02_03-04-05"},
      {{2026, 1, 1, 0, 0, 0}, "2026-01-01_00-00-00"},
      {{2026, 12, 31, 23, 59, 59}, "2026-12-31_23-59-59"},
  };
  for (const auto& c : cases) EXPECT_EQ(DateTimeText(c.time), c.text);

  // Moments in the order they come, each a later part than the one before, and
  // the names of captures sharing a second between that second and the next.
  const std::vector<std::string> inOrder = {
      "Screen" + DateTimeText({2026, 9, 30, 23, 59, 59}) + ".png",
      "Screen" + DateTimeText({2026, 10, 1, 0, 0, 0}) + ".png",
      "Screen" + DateTimeText({2026, 10, 1, 0, 0, 9}) + ".png",
      "Screen" + DateTimeText({2026, 10, 1, 0, 0, 9}) + "_2.png",
      "Screen" + DateTimeText({2026, 10, 1, 0, 0, 9}) + "_3.png",
      "Screen" + DateTimeText({2026, 10, 1, 0, 0, 10}) + ".png",
      "Screen" + DateTimeText({2026, 10, 1, 0, 1, 0}) + ".png",
      "Screen" + DateTimeText({2026, 10, 1, 9, 0, 0}) + ".png",
      "Screen" + DateTimeText({2026, 10, 1, 10, 0, 0}) + ".png",
      "Screen" + DateTimeText({2026, 10, 9, 0, 0, 0}) + ".png",
      "Screen" + DateTimeText({2026, 10, 10, 0, 0, 0}) + ".png",
      "Screen" + DateTimeText({2027, 1, 1, 0, 0, 0}) + ".png",
  };
  EXPECT_TRUE(std::is_sorted(inOrder.begin(), inOrder.end()));
}

// The first name of the second that no file has: without a suffix, then _2,
// _3 and on; other extensions, other seconds and folders do not count.
TEST(ClaimDateTimeFile, TheFirstFreeNameOfTheSecond) {
  struct Case {
    const char* what;
    std::vector<std::string> files;
    const char* expected;
  };
  const Case cases[] = {
      {"an empty folder", {}, ".jpg"},
      {"the second has a capture", {".jpg"}, "_2.jpg"},
      {"it has two", {".jpg", "_2.jpg"}, "_3.jpg"},
      {"the first gap is filled", {".jpg", "_3.jpg"}, "_2.jpg"},
      {"another format's file does not count", {".png"}, ".jpg"},
      {"nor the next second's", {"/Screen2026-12-16_14-03-28.jpg"}, ".jpg"},
      {"nor a numbered name", {"/Screen000.jpg"}, ".jpg"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TempDir dir;
    for (const std::string& f : c.files) WriteBytes(dir / (f[0] == '/' ? f.substr(1) : kName + f), {7});
    OutputFile file = UnnamedWith(FirstDateTimeFileName(dir.Path(), "Screen", ".jpg", kTaken), {8});
    EXPECT_EQ(ClaimDateTimeFile(file, dir.Path(), "Screen", ".jpg", kTaken), dir / (kName + c.expected));
    file = OutputFile();
    EXPECT_EQ(ReadBytes(dir / (kName + c.expected)), std::vector<uint8_t>{8});
    for (const std::string& f : c.files)
      EXPECT_EQ(ReadBytes(dir / (f[0] == '/' ? f.substr(1) : kName + f)), std::vector<uint8_t>{7}) << f;
  }
}

// Captures running at once in the same second each get a name of their own:
// each lost race moves on to the next suffix.
TEST(ClaimDateTimeFile, SixteenClaimsInOneSecondNeverShareAName) {
  constexpr int kClaims = 16;
  for (int round = 0; round < 10; ++round) {
    SCOPED_TRACE("round " + std::to_string(round));
    TempDir dir;
    std::vector<std::string> expected = {dir / (kName + ".png")};
    for (int n = 2; n <= kClaims; ++n) expected.push_back(dir / (kName + "_" + std::to_string(n) + ".png"));
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(ClaimedAtOnce(kClaims,
                            [&dir] {
                              OutputFile file = UnnamedWith(dir / (kName + ".png"));
                              return ClaimDateTimeFile(file, dir.Path(), "Screen", ".png", kTaken);
                            }),
              expected);
  }
}

// A file that cannot be created is named in the error, the name without a
// suffix; names Windows allows no file to have are refused as the numbered
// ones are, and leave nothing behind.
TEST(ClaimDateTimeFile, ANameThatCannotBeCreatedIsNamed) {
  struct Case {
    const char* what;
    const char* prefix;
    bool folderAtTheName;
    bool missingFolder;
  };
  const Case cases[] = {
      {"a folder where the file would go", "Screen", true, false},
      {"no such folder", "Screen", false, true},
      {"a colon", "a:b", false, false},
      {"a question mark", "a?b", false, false},
      {"a device's name", "NUL.", false, false},
      {"a device's name in another case", "com1.", false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TempDir dir;
    const std::string folder = c.missingFolder ? dir / ("missing" + std::string(1, kSep)) : dir.Path();
    const std::string name = folder + c.prefix + "2026-12-16_14-03-27.bmp";
    if (c.folderAtTheName) MakeDirectory(name);
    try {
      // The name is refused before a picture is written, the folder when the
      // unnamed file is made, a folder at the name when it would be given.
      OutputFile file = UnnamedWith(FirstDateTimeFileName(folder, c.prefix, ".bmp", kTaken));
      ClaimDateTimeFile(file, folder, c.prefix, ".bmp", kTaken);
      ADD_FAILURE() << "a file was claimed";
    } catch (const EFCreateError& error) {
      EXPECT_EQ(error.Message(), "ファイル " + name + " を作成できません");
    } catch (const Exception& error) {
      ADD_FAILURE() << error.Message();
    }
    if (!c.folderAtTheName) {
      EXPECT_TRUE(std::filesystem::is_empty(dir.Path())) << "a file was left behind";
    }
  }
}

// Past the 1000 numbered names; at the last suffix, an error naming it rather
// than a search without end.
TEST(ClaimDateTimeFile, TenThousandInOneSecondThenTheLastNameTriedIsNamed) {
#ifdef _WIN32
  // The same loop on either side; under Wine each file made and each name tried
  // is a round trip to its server, half a minute for these 30000.
  GTEST_SKIP() << "run natively";
#endif
  constexpr int kNames = 10000;
  TempDir dir;
  WriteBytes(dir / (kName + ".jpg"), {});
  for (int n = 2; n < kNames; ++n) WriteBytes(dir / (kName + "_" + std::to_string(n) + ".jpg"), {});
  const std::string last = dir / (kName + "_" + std::to_string(kNames) + ".jpg");
  OutputFile file = UnnamedWith(dir / (kName + ".jpg"));
  EXPECT_EQ(ClaimDateTimeFile(file, dir.Path(), "Screen", ".jpg", kTaken), last);
  try {
    OutputFile another = UnnamedWith(dir / (kName + ".jpg"));
    ClaimDateTimeFile(another, dir.Path(), "Screen", ".jpg", kTaken);
    ADD_FAILURE() << "a file was claimed";
  } catch (const EFCreateError& error) {
    EXPECT_EQ(error.Message(), "ファイル " + last + " を作成できません");
  }
  EXPECT_FALSE(PathExists(dir / (kName + "_" + std::to_string(kNames + 1) + ".jpg")));
}

}  // namespace
