#include "base/path_parts.h"

#include <gtest/gtest.h>

#include <string>

namespace {

bool NoLeadBytes(unsigned char) {
  return false;
}

// 表 in Shift-JIS: its second byte is the byte of "\".
const std::string kHyo = "\x95\x5C";
// ソ: its second byte is 0x5C as well; 日 (0x93 0xFA) has an ordinary one.
const std::string kSo = "\x83\x5C";
const std::string kNichi = "\x93\xFA";

struct SplitCase {
  const char* what;
  std::string path;
  LeadByteTest isLead;
  std::string fileName;    // FileNamePart
  std::string withoutExt;  // RemoveExtension of the file name
  std::string linkName;    // ChangeFileExt of the file name to ".lnk"
  std::string directory;   // ExtractFileDir
};

TEST(PathParts, SplitsPathsByWholeCharacters) {
  const SplitCase cases[] = {
      {"plain", "C:\\Tools\\cap.exe", IsShiftJisLeadByte, "cap.exe", "cap", "cap.lnk", "C:\\Tools"},
      {"drive root keeps its backslash", "C:\\cap.exe", IsShiftJisLeadByte, "cap.exe", "cap", "cap.lnk",
       "C:\\"},
      {"no extension", "C:\\Tools\\cap", IsShiftJisLeadByte, "cap", "cap", "cap.lnk", "C:\\Tools"},
      {"several dots", "C:\\Tools\\my.cap.exe", IsShiftJisLeadByte, "my.cap.exe", "my.cap", "my.cap.lnk",
       "C:\\Tools"},
      {"dot in a directory name", "C:\\my.dir\\cap", IsShiftJisLeadByte, "cap", "cap", "cap.lnk",
       "C:\\my.dir"},
      {"name only", "cap.exe", IsShiftJisLeadByte, "cap.exe", "cap", "cap.lnk", ""},
      {"drive and name without backslash", "C:cap.exe", IsShiftJisLeadByte, "cap.exe", "cap", "cap.lnk",
       "C:"},
      {"leading backslash is a root", "\\cap.exe", IsShiftJisLeadByte, "cap.exe", "cap", "cap.lnk", "\\"},
      {"UNC share", "\\\\server\\share\\cap.exe", IsShiftJisLeadByte, "cap.exe", "cap", "cap.lnk",
       "\\\\server\\share"},
      {"UNC start keeps both backslashes", "\\\\server", IsShiftJisLeadByte, "server", "server", "server.lnk",
       "\\\\"},
      {"trailing backslash", "C:\\Tools\\", IsShiftJisLeadByte, "", "", ".lnk", "C:\\Tools"},
      {"dot file", "C:\\Tools\\.cap", IsShiftJisLeadByte, ".cap", "", ".lnk", "C:\\Tools"},
      {"name ending in the trail byte 0x5C", "C:\\Tools\\" + kHyo, IsShiftJisLeadByte, kHyo, kHyo,
       kHyo + ".lnk", "C:\\Tools"},
      {"directory ending in the trail byte 0x5C", "C:\\" + kHyo + "\\cap.exe", IsShiftJisLeadByte, "cap.exe",
       "cap", "cap.lnk", "C:\\" + kHyo},
      {"trail byte 0x5C inside a name with extension", "D:\\" + kSo + "ft.exe", IsShiftJisLeadByte,
       kSo + "ft.exe", kSo + "ft", kSo + "ft.lnk", "D:\\"},
      {"double-byte name with ordinary trail byte", "C:\\" + kNichi + "\\a.b", IsShiftJisLeadByte, "a.b", "a",
       "a.lnk", "C:\\" + kNichi},
      {"single-byte code page: 0x5C is a backslash", "C:\\Tools\\" + kHyo, NoLeadBytes, "", "", ".lnk",
       "C:\\Tools\\\x95"},
      {"lone lead byte at the end", "C:\\a\\b\x95", IsShiftJisLeadByte, "b\x95", "b\x95", "b\x95.lnk",
       "C:\\a"},
      {"empty", "", IsShiftJisLeadByte, "", "", ".lnk", ""},
  };
  for (const SplitCase& c : cases) {
    SCOPED_TRACE(c.what);
    std::string fileName = FileNamePart(c.path, c.isLead);
    EXPECT_EQ(fileName, c.fileName);
    EXPECT_EQ(RemoveExtension(fileName, c.isLead), c.withoutExt);
    EXPECT_EQ(ChangeFileExt(fileName, ".lnk", c.isLead), c.linkName);
    EXPECT_EQ(ExtractFileDir(c.path, c.isLead), c.directory);
  }
}

TEST(PathParts, ExtensionIsTakenFromTheFileNamePartOfAFullPath) {
  EXPECT_EQ(RemoveExtension("C:\\my.dir\\cap", IsShiftJisLeadByte), "C:\\my.dir\\cap");
  EXPECT_EQ(RemoveExtension("C:\\my.dir\\cap.exe", IsShiftJisLeadByte), "C:\\my.dir\\cap");
}

struct FileNameCase {
  const char* fileName;
  LeadByteTest isLeadByte;
  const char* directory;
  const char* iniFileName;
};

TEST(PathParts, DirectoryAndIniNameOfAnExecutable) {
  const FileNameCase cases[] = {
      {"C:\\Tools\\qv.exe", NoLeadBytes, "C:\\Tools\\", "C:\\Tools\\qv.ini"},
      {"C:\\qv.exe", NoLeadBytes, "C:\\", "C:\\qv.ini"},
      {"C:\\a.b\\qv", NoLeadBytes, "C:\\a.b\\", "C:\\a.b\\qv.ini"},
      {"C:\\a\\qv.tar.exe", NoLeadBytes, "C:\\a\\", "C:\\a\\qv.tar.ini"},
      {"C:\\a\\qv.", NoLeadBytes, "C:\\a\\", "C:\\a\\qv.ini"},
      {"\\\\server\\share\\qv.EXE", NoLeadBytes, "\\\\server\\share\\", "\\\\server\\share\\qv.ini"},
      {"C:qv.exe", NoLeadBytes, "C:", "C:qv.ini"},
      {"qv.exe", NoLeadBytes, "", "qv.ini"},
      // "ソ" is 0x83 0x5C: its second byte is not a backslash.
      {"C:\\d\\\x83\x5C.exe", IsShiftJisLeadByte, "C:\\d\\", "C:\\d\\\x83\x5C.ini"},
      {"C:\\d\\a.\x83\x5C", IsShiftJisLeadByte, "C:\\d\\", "C:\\d\\a.ini"},
  };
  for (const FileNameCase& c : cases) {
    SCOPED_TRACE(c.fileName);
    EXPECT_EQ(ExtractFilePath(c.fileName, c.isLeadByte), c.directory);
    EXPECT_EQ(ChangeFileExt(c.fileName, ".ini", c.isLeadByte), c.iniFileName);
  }
}

struct TrailCase {
  std::string text;
  size_t index;
  bool trail;
};

TEST(IsTrailByte, FollowsCharactersFromTheStart) {
  const TrailCase cases[] = {
      {"C:\\" + kHyo, 4, true},   {"C:\\" + kHyo, 3, false}, {"C:\\" + kHyo, 2, false},
      {kHyo + kHyo, 1, true},     {kHyo + kHyo, 2, false},   {kHyo + kHyo, 3, true},
      {"a\\", 1, false},          {"\x95", 0, false},        {"\x95\x95\x5C", 2, false},
      {"\xE0\x41\x5C", 2, false}, {"\xFC\x5C", 1, true},     {"\xA0\x5C", 1, false},
  };
  for (const TrailCase& c : cases) {
    SCOPED_TRACE(testing::PrintToString(c.text) + " at " + std::to_string(c.index));
    EXPECT_EQ(IsTrailByte(c.text, c.index, IsShiftJisLeadByte), c.trail);
  }
  EXPECT_FALSE(IsTrailByte("C:\\" + kHyo, 4, NoLeadBytes));
  EXPECT_THROW(IsTrailByte("C:\\" + kHyo, 5, IsShiftJisLeadByte), ERangeError);
  EXPECT_THROW(IsTrailByte("", 0, IsShiftJisLeadByte), ERangeError);
}

TEST(IsShiftJisLeadByte, LeadByteRangesOfCodePage932) {
  const struct {
    unsigned char byte;
    bool lead;
  } cases[] = {{0x5C, false}, {0x80, false}, {0x81, true}, {0x95, true},  {0x9F, true}, {0xA0, false},
               {0xDF, false}, {0xE0, true},  {0xFC, true}, {0xFD, false}, {0xFF, false}};
  for (const auto& c : cases) EXPECT_EQ(IsShiftJisLeadByte(c.byte), c.lead) << int(c.byte);
}

}  // namespace
