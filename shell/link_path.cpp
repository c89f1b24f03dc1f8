#include "shell/link_path.h"

#include "base/path_parts.h"
#include "base/text.h"
#include "shell/shell_link_error.h"

std::string LinkFilePath(const std::string& folder, const std::string& target) {
  std::string link = folder + "\\" + ChangeFileExt(FileNamePart(target), ".lnk");
  if (Utf16Length(link) > kMaxLinkPathLength) throw EShellLinkError(messages::kLinkPathTooLong);
  return link;
}
