#include "base/path_parts.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>

namespace {

// Characters whose Shift-JIS second byte is the byte of "\" (表, ソ): in UTF-8
// no byte of theirs is, so they split like any other letters.
const std::string kHyo = "\xE8\xA1\xA8";
const std::string kSo = "\xE3\x82\xBD";
const std::string kNichi = "\xE6\x97\xA5";
const std::string kEmoji = "\xF0\x9F\x93\xB7";  // a camera, four bytes

struct SplitCase {
  const char* what;
  std::string path;
  std::string fileName;    // FileNamePart
  std::string withoutExt;  // RemoveExtension of the file name
  std::string linkName;    // ChangeFileExt of the file name to ".lnk"
  std::string directory;   // ExtractFileDir
};

TEST(PathParts, SplitsPathsAtTheirDelimiters) {
  const SplitCase cases[] = {
      {"plain", "C:\\Tools\\cap.exe", "cap.exe", "cap", "cap.lnk", "C:\\Tools"},
      {"drive root keeps its backslash", "C:\\cap.exe", "cap.exe", "cap", "cap.lnk", "C:\\"},
      {"no extension", "C:\\Tools\\cap", "cap", "cap", "cap.lnk", "C:\\Tools"},
      {"several dots", "C:\\Tools\\my.cap.exe", "my.cap.exe", "my.cap", "my.cap.lnk", "C:\\Tools"},
      {"dot in a directory name", "C:\\my.dir\\cap", "cap", "cap", "cap.lnk", "C:\\my.dir"},
      {"name only", "cap.exe", "cap.exe", "cap", "cap.lnk", ""},
      {"drive and name without backslash", "C:cap.exe", "cap.exe", "cap", "cap.lnk", "C:"},
      {"leading backslash is a root", "\\cap.exe", "cap.exe", "cap", "cap.lnk", "\\"},
      {"UNC share", "\\\\server\\share\\cap.exe", "cap.exe", "cap", "cap.lnk", "\\\\server\\share"},
      {"UNC start keeps both backslashes", "\\\\server", "server", "server", "server.lnk", "\\\\"},
      {"trailing backslash", "C:\\Tools\\", "", "", ".lnk", "C:\\Tools"},
      {"dot file", "C:\\Tools\\.cap", ".cap", "", ".lnk", "C:\\Tools"},
      {"a name of 表", "C:\\Tools\\" + kHyo, kHyo, kHyo, kHyo + ".lnk", "C:\\Tools"},
      {"a folder of 表", "C:\\" + kHyo + "\\cap.exe", "cap.exe", "cap", "cap.lnk", "C:\\" + kHyo},
      {"ソ inside a name with extension", "D:\\" + kSo + "ft.exe", kSo + "ft.exe", kSo + "ft", kSo + "ft.lnk",
       "D:\\"},
      {"Japanese folder", "C:\\" + kNichi + "\\a.b", "a.b", "a", "a.lnk", "C:\\" + kNichi},
      {"emoji name", "C:\\" + kEmoji + "\\" + kEmoji + ".exe", kEmoji + ".exe", kEmoji, kEmoji + ".lnk",
       "C:\\" + kEmoji},
      {"empty", "", "", "", ".lnk", ""},
  };
  for (const SplitCase& c : cases) {
    SCOPED_TRACE(c.what);
    std::string fileName = FileNamePart(c.path);
    EXPECT_EQ(fileName, c.fileName);
    EXPECT_EQ(RemoveExtension(fileName), c.withoutExt);
    EXPECT_EQ(ChangeFileExt(fileName, ".lnk"), c.linkName);
    EXPECT_EQ(ExtractFileDir(c.path), c.directory);
  }
}

TEST(PathParts, ExtensionIsTakenFromTheFileNamePartOfAFullPath) {
  EXPECT_EQ(RemoveExtension("C:\\my.dir\\cap"), "C:\\my.dir\\cap");
  EXPECT_EQ(RemoveExtension("C:\\my.dir\\cap.exe"), "C:\\my.dir\\cap");
}

struct FileNameCase {
  std::string fileName;
  std::string directory;
  std::string iniFileName;
};

TEST(PathParts, DirectoryAndIniNameOfAnExecutable) {
  const FileNameCase cases[] = {
      {"C:\\Tools\\qv.exe", "C:\\Tools\\", "C:\\Tools\\qv.ini"},
      {"C:\\qv.exe", "C:\\", "C:\\qv.ini"},
      {"C:\\a.b\\qv", "C:\\a.b\\", "C:\\a.b\\qv.ini"},
      {"C:\\a\\qv.tar.exe", "C:\\a\\", "C:\\a\\qv.tar.ini"},
      {"C:\\a\\qv.", "C:\\a\\", "C:\\a\\qv.ini"},
      {"\\\\server\\share\\qv.EXE", "\\\\server\\share\\", "\\\\server\\share\\qv.ini"},
      {"C:qv.exe", "C:", "C:qv.ini"},
      {"qv.exe", "", "qv.ini"},
      {"C:\\" + kNichi + "\\" + kSo + ".exe", "C:\\" + kNichi + "\\", "C:\\" + kNichi + "\\" + kSo + ".ini"},
      {"C:\\d\\a." + kSo, "C:\\d\\", "C:\\d\\a.ini"},
  };
  for (const FileNameCase& c : cases) {
    SCOPED_TRACE(c.fileName);
    EXPECT_EQ(ExtractFilePath(c.fileName), c.directory);
    EXPECT_EQ(ChangeFileExt(c.fileName, ".ini"), c.iniFileName);
  }
}

// Windows allows no name these characters; a ":" only right after a drive letter.
TEST(PathParts, CharactersNotAllowedInNames) {
  const std::pair<std::string, bool> cases[] = {
      {"C:\\shots\\Screen000.bmp", false},
      {"c:Screen000.bmp", false},
      {"\\\\?\\C:\\shots\\Screen000.bmp", false},
      {"\\\\.\\C:\\shots\\Screen000.bmp", false},
      {"\\\\server\\share\\Screen000.bmp", false},
      {"/tmp/shots/Screen000.bmp", false},
      {"C:\\" + kNichi + "\\" + kEmoji + "000.jpg", false},
      {"C:\\shots\\a:b000.bmp", true},
      {"C:\\shots:x\\Screen000.bmp", true},
      {"1:\\shots\\Screen000.bmp", true},
      {"C::\\Screen000.bmp", true},
      {"\\\\?\\C:\\a:b000.bmp", true},
      {"\\\\?\\C:\\a?b000.bmp", true},
      {"/tmp/a:b000.bmp", true},
      {"C:\\a*b000.bmp", true},
      {"C:\\a?b000.bmp", true},
      {"C:\\a|b000.bmp", true},
      {"C:\\a<b000.bmp", true},
      {"C:\\a>b000.bmp", true},
      {"C:\\a\"b000.bmp", true},
  };
  for (const auto& [path, refused] : cases) EXPECT_EQ(HasCharacterNotAllowedInNames(path), refused) << path;
}

// Windows opens a device for these names, in every folder, whatever follows
// the first dot; the digit of a port may be a superscript one.
TEST(PathParts, NamesOfReservedDevices) {
  const std::pair<std::string, bool> cases[] = {
      {"C:\\shots\\NUL.000.jpg", true},
      {"C:\\shots\\nul.000.jpg", true},
      {"C:\\shots\\CON.png.000.jpg", true},
      {"C:\\shots\\Prn.000.", true},
      {"C:\\shots\\AUX", true},
      {"C:\\shots\\NUL .000.jpg", true},
      {"C:\\shots\\NUL. . ", true},
      {"C:NUL.000.jpg", true},
      {"NUL.000.jpg", true},
      {"/tmp/shots/NUL.000.jpg", true},
      {"C:\\shots/con.000.jpg", true},
      {"\\\\server\\share\\CONIN$.000.jpg", true},
      {"C:\\shots\\conout$.000.jpg", true},
      {"C:\\shots\\COM1.000.jpg", true},
      {"C:\\shots\\com9.000.jpg", true},
      {"C:\\shots\\LPT1.000.jpg", true},
      {"C:\\shots\\lpt9.000.jpg", true},
      {"C:\\shots\\COM\xC2\xB9.000.jpg", true},
      {"C:\\shots\\LPT\xC2\xB2.000.jpg", true},
      {"C:\\shots\\lpt\xC2\xB3.000.jpg", true},
      // Only the last component counts, and only its part before the first dot.
      {"C:\\NUL\\Screen000.jpg", false},
      {"C:\\shots\\NUL000.jpg", false},
      {"C:\\shots\\Screen.NUL.000.jpg", false},
      {"C:\\shots\\NULL.000.jpg", false},
      {"C:\\shots\\NU.000.jpg", false},
      {"C:\\shots\\CONIN.000.jpg", false},
      {"C:\\shots\\COM0.000.jpg", false},
      {"C:\\shots\\COM10.000.jpg", false},
      {"C:\\shots\\LPT.000.jpg", false},
      {"C:\\shots\\COM\xC2\xB4.000.jpg", false},
      {"C:\\shots\\COM\xC2\xB9\xC2\xB9.000.jpg", false},
      {"C:\\shots\\ NUL.000.jpg", false},
      {"C:\\shots\\Screen000.jpg", false},
      {"C:\\shots\\", false},
      {"", false},
  };
  for (const auto& [path, device] : cases) EXPECT_EQ(NamesReservedDevice(path), device) << path;
}

}  // namespace
