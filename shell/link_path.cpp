#include "shell/link_path.h"

#include "base/errors.h"
#include "base/messages.h"
#include "base/path_parts.h"

std::string LinkFilePath(const std::string& folder, const std::string& target, LeadByteTest isLead) {
  std::string link = folder + "\\" + ChangeFileExt(FileNamePart(target, isLead), ".lnk", isLead);
  if (link.size() > kMaxLinkPathLength) throw EShellLinkError(messages::kLinkPathTooLong);
  return link;
}
