#include "shell/SysCtrls.h"

#include "base/path_parts.h"
#include "base/text.h"
#include "shell/shell_link_error.h"

void TShellLink::SetFileName(const std::string& Value) {
  if (Value == FFileName) return;
  FFileName = Value;
  if (FDescription.empty()) FDescription = RemoveExtension(FileNamePart(FFileName));
  if (FWorkDir.empty()) FWorkDir = ExtractFileDir(FFileName);
}

std::string LinkFilePath(const std::string& folder, const std::string& target) {
  std::string link = folder + "\\" + ChangeFileExt(FileNamePart(target), ".lnk");
  if (Utf16Length(link) > kMaxLinkPathLength) throw EShellLinkError(messages::kLinkPathTooLong);
  return link;
}
