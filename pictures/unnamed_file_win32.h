#pragma once
// The pieces of the unnamed output file on Windows, and of the way a picture
// takes its name on file systems that give a file one name only (FAT, exFAT):
// a file marked for deletion, renamed once whole.
#include <windows.h>

#include <string>

#include "base/unique_file.h"

// A new file in folder (ending in its separator) under a name no picture takes,
// "~quarvelin-<process>-<n>.tmp", opened with the share mode and flags for
// reading, writing and deletion; no file is replaced. Empty when none can be
// made there, with the system's error; path is set to its name.
UniqueFile CreateUnnamedFileIn(const std::string& folder, DWORD share, DWORD flags, std::string& path);

// The folder part of path with its separator; empty for a bare name.
std::string FolderOf(const std::string& path);

// Sets or takes back the file's mark for deletion when its last handle closes.
bool MarkForDeletion(HANDLE file, bool remove);

// A new file in folder, marked for deletion from its first moment but a few
// microseconds, holding the bytes of from from its start to its end; path is
// set to its name. Raises EFCreateError naming shownName when it cannot be
// made, EWriteError when the bytes cannot be copied (the copy then goes).
UniqueFile CopyIntoFileMarkedForDeletion(HANDLE from, const std::string& folder, const std::string& shownName,
                                         std::string& path);

// Gives the file marked for deletion the name path, in the same folder,
// unless a file has it: then false, the file still marked. Its mark is taken
// back just before, as a file so marked may not be renamed on every file
// system. Raises EFCreateError naming path when no file can take that name.
bool RenameWithoutReplacing(HANDLE file, const std::string& path);

// After a name was refused with error: false when a file has the name, so that
// the caller tries another; otherwise (a folder there, anything else) raises
// EFCreateError naming path.
bool TakenOrRefused(const std::string& path, DWORD error);
