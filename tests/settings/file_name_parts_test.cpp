#include "settings/file_name_parts.h"

#include <gtest/gtest.h>

namespace {

bool NoLeadBytes(unsigned char) {
  return false;
}
// Shift-JIS (code page 932): these bytes begin a two-byte character.
bool ShiftJisLeadByte(unsigned char byte) {
  return (byte >= 0x81 && byte <= 0x9F) || (byte >= 0xE0 && byte <= 0xFC);
}

struct FileNameCase {
  const char* fileName;
  LeadBytePredicate isLeadByte;
  const char* directory;
  const char* iniFileName;
};

TEST(FileNameParts, DirectoryAndIniNameOfAnExecutable) {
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
      {"C:\\d\\\x83\x5C.exe", ShiftJisLeadByte, "C:\\d\\", "C:\\d\\\x83\x5C.ini"},
      {"C:\\d\\a.\x83\x5C", ShiftJisLeadByte, "C:\\d\\", "C:\\d\\a.ini"},
  };
  for (const FileNameCase& c : cases) {
    SCOPED_TRACE(c.fileName);
    EXPECT_EQ(ExtractFilePath(c.fileName, c.isLeadByte), c.directory);
    EXPECT_EQ(ChangeFileExt(c.fileName, ".ini", c.isLeadByte), c.iniFileName);
  }
}

}  // namespace
