// The path splitter on any bytes: the pieces put back together are the path.
#include <string>

#include "base/path_parts.h"
#include "fuzz/support/property.h"

namespace {
bool IsDelimiter(char c) {
  return c == '\\' || c == ':';
}

bool StartsWith(const std::string& text, const std::string& start) {
  return text.compare(0, start.size(), start) == 0;
}

void SplitAndJoin(const std::string& path) {
  const std::string name = FileNamePart(path);
  const std::string folder = ExtractFilePath(path);
  Require(folder + name == path, "ExtractFilePath + FileNamePart is the path", path);
  Require(name.find_first_of("\\:") == std::string::npos, "a file name holds no delimiter", path);
  Require(folder.empty() || IsDelimiter(folder.back()), "a path part ends at a delimiter", path);

  // Only a root keeps its backslash: "\\", "C:\\" and the "\\\\" of a share.
  const bool root = folder == "\\" ||
                    (folder.size() >= 2 && folder.back() == '\\' && IsDelimiter(folder[folder.size() - 2]));
  const bool keepsAll = folder.empty() || folder.back() == ':' || root;
  Require(ExtractFileDir(path) == (keepsAll ? folder : folder.substr(0, folder.size() - 1)),
          "ExtractFileDir is ExtractFilePath without its last backslash unless that is a root", path);

  const std::string stem = RemoveExtension(path);
  const std::string extension = path.substr(stem.size());
  Require(StartsWith(path, stem), "RemoveExtension cuts only the end", path);
  Require(
      extension.empty() || (extension[0] == '.' && extension.find_first_of(".\\:", 1) == std::string::npos),
      "what RemoveExtension cuts is one dot and a name", path);
  Require(stem.size() >= folder.size(), "RemoveExtension keeps the folder", path);
  Require(ChangeFileExt(path, ".ini") == stem + ".ini", "ChangeFileExt replaces what RemoveExtension cuts",
          path);
  Require(RemoveExtension(ChangeFileExt(path, ".ini")) == stem, "a changed extension is the one cut again",
          path);
  Require(ExtractFilePath(ChangeFileExt(path, ".lnk")) == folder, "ChangeFileExt keeps the folder", path);
}

// Every character Windows refuses in a name is seen wherever it stands; without
// them, no path under a drive is refused.
void RefusedCharacters(const std::string& path) {
  for (const char* refused : {"*", "?", "\"", "<", ">", "|", "\\ab:c"})
    Require(HasCharacterNotAllowedInNames(path + refused), "a refused character at the end is seen", path);
  std::string clean = path;
  for (char& c : clean)
    if (std::string("*?\"<>|:").find(c) != std::string::npos) c = '_';
  Require(!HasCharacterNotAllowedInNames("C:\\" + clean), "a name of allowed characters is allowed", path);
  Require(!HasCharacterNotAllowedInNames("\\\\?\\C:\\" + clean), "the long-path prefix is allowed", path);
  Require(HasCharacterNotAllowedInNames("C:\\" + path) ==
              HasCharacterNotAllowedInNames("C:\\" + path + "\\" + clean),
          "a name of allowed characters changes nothing", path);
}
}  // namespace

void CheckProperties(const std::string& path) {
  SplitAndJoin(path);
  RefusedCharacters(path);
}
