// AddTrailingBackslash on any bytes: a folder that a prefix can be joined to.
#include <string>

#include "base/path_parts.h"
#include "fuzz/support/property.h"
#include "pictures/lFileFuncs.h"

void CheckProperties(const std::string& path) {
  const std::string folder = LFileFunc::AddTrailingBackslash(path);
  Require(!folder.empty() && folder.back() == '\\', "the result ends in a backslash", path);
  Require(folder == path || folder == path + "\\", "only a backslash is added", path);
  Require((folder == path) == (!path.empty() && path.back() == '\\'),
          "a final backslash is kept, not doubled", path);
  Require(LFileFunc::AddTrailingBackslash(folder) == folder, "adding it twice adds it once", path);
  Require(FileNamePart(folder + "Screen000.jpg") == "Screen000.jpg",
          "a prefix joined to the result is a name inside the folder", path);
  Require(ExtractFilePath(folder) == folder, "the result is all folder", path);
}
