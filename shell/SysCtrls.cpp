#include "shell/SysCtrls.h"

#include "base/path_parts.h"

void TShellLink::SetFileName(const std::string& Value) {
  if (Value == FFileName) return;
  FFileName = Value;
  if (FDescription.empty()) FDescription = RemoveExtension(FileNamePart(FFileName));
  if (FWorkDir.empty()) FWorkDir = ExtractFileDir(FFileName);
}
