#include "pictures/lFileFuncs.h"

#include <cstdio>

#include "base/errors.h"
#include "base/messages.h"
#include "base/path_exists.h"
#include "base/path_parts.h"
#include "pictures/file_errors.h"

namespace {
std::string DottedExtension(const std::string& Ext) {
  return (!Ext.empty() && Ext[0] == '.') ? Ext : "." + Ext;
}
}  // namespace

std::string LFileFunc::GetSerialFileName(const std::string& Path, const std::string& Prefix,
                                         const std::string& Ext) {
  std::string extension = DottedExtension(Ext);
  for (int counter = 0; counter < 1000; ++counter) {
    char number[8];
    std::snprintf(number, sizeof number, "%.3d", counter);
    std::string candidate = Path + Prefix + number + extension;
    if (!FileExists(candidate)) return candidate;
  }
  return std::string();
}

std::string LFileFunc::AddTrailingBackslash(const std::string& Path) {
  // In UTF-8 a final 0x5C is always a backslash, even after a character such as 表.
  if (!Path.empty() && Path.back() == '\\') return Path;
  return Path + "\\";
}

void RefuseNameNoFileCanHave(const std::string& name) {
  // Windows refuses most such names itself, but not a ":" past the drive.
  if (NamesReservedDevice(name) || HasCharacterNotAllowedInNames(name)) ThrowCannotCreate(name);
}

namespace {
[[noreturn]] void ThrowAllNamesTaken(const std::string& Path, const std::string& Prefix,
                                     const std::string& Ext) {
  const std::string extension = DottedExtension(Ext);
  throw EAllNamesTaken(messages::Format(messages::kAllNamesTaken, Path + Prefix + "000" + extension,
                                        Prefix + "999" + extension));
}
}  // namespace

std::string FirstSerialFileName(const std::string& Path, const std::string& Prefix, const std::string& Ext) {
  // Checked once: no number changes it (a device's name, such as NUL.000.jpg,
  // is taken by every number alike).
  RefuseNameNoFileCanHave(Path + Prefix + "000" + DottedExtension(Ext));
  std::string name = LFileFunc::GetSerialFileName(Path, Prefix, Ext);
  // A capture that finds no name is lost: say so rather than let it pass.
  if (name.empty()) ThrowAllNamesTaken(Path, Prefix, Ext);
  return name;
}

std::string ClaimSerialFile(OutputFile& file, const std::string& name, const std::string& Path,
                            const std::string& Prefix, const std::string& Ext) {
  std::string next = name;
  // Each lost race means another file now exists, so 1000 rounds always suffice.
  for (int round = 0; round < 1000 && !next.empty(); ++round) {
    if (file.Publish(next)) return next;
    next = LFileFunc::GetSerialFileName(Path, Prefix, Ext);
  }
  ThrowAllNamesTaken(Path, Prefix, Ext);
}
