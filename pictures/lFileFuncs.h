#pragma once
// Stateless file-name routines for the output pictures.
#include <string>

#include "pictures/files.h"

class LFileFunc {
 public:
  LFileFunc() = delete;

  // Path + Prefix + three-digit number + extension, for the first number from
  // 000 to 999 whose name is not an existing file; empty when all are taken.
  static std::string GetSerialFileName(const std::string& Path, const std::string& Prefix,
                                       const std::string& Ext);

  // Path with a backslash at its end, unless its last byte already is one.
  static std::string AddTrailingBackslash(const std::string& Path);
};

// Raises EFCreateError naming the file when Windows allows no file of that name:
// a character it refuses in every name (a ":" would put the picture into a
// stream of another file, unseen), or the name of a device such as NUL, which
// would seem to be an existing file under every name tried.
void RefuseNameNoFileCanHave(const std::string& name);

// The name a numbered picture would take now: the first free one. Raises
// EFCreateError for a name Windows allows no file to have (a character it
// refuses, or the name of a device such as NUL), and EAllNamesTaken when all
// 1000 names are taken: checked before a picture is written for nothing.
std::string FirstSerialFileName(const std::string& Path, const std::string& Prefix, const std::string& Ext);

// Gives the whole, unnamed file the numbered name found free before it was
// written (by FirstSerialFileName), which is returned, in one step that never
// replaces a file; when another process has taken that name since, the first
// free one then, and so on, so that two captures running at once never pick
// the same number. Raises EAllNamesTaken when all 1000 are taken by then, and
// EFCreateError naming the file for a folder standing at the name.
std::string ClaimSerialFile(OutputFile& file, const std::string& name, const std::string& Path,
                            const std::string& Prefix, const std::string& Ext);
