#pragma once
// TShellLink: the values of one shell shortcut, and CreateLink, which has the
// shell's link object write them as a .lnk file into a special folder.
#include <cstdint>
#include <string>

#include "base/errors.h"
#include "shell/shell_link_types.h"

class TShellLink {
 public:
  // The window that owns anything the shell shows during the folder lookup (the
  // application's hidden window); an HWND on Windows, nullptr for none.
  using OwnerWindow = void*;

  explicit TShellLink(OwnerWindow owner = nullptr) : FOwner(owner) {}
  void SetOwner(OwnerWindow owner) { FOwner = owner; }

  const std::string& Arguments() const { return FArguments; }
  void SetArguments(const std::string& value) { FArguments = value; }
  const std::string& Description() const { return FDescription; }
  void SetDescription(const std::string& value) { FDescription = value; }
  const std::string& FileName() const { return FFileName; }
  // Also fills an empty Description (the file name without extension) and an
  // empty WorkDir (the directory), unless the value is the current one.
  void SetFileName(const std::string& Value);
  TShortCut HotKey() const { return FHotKey; }
  void SetHotKey(TShortCut value) { FHotKey = value; }
  int32_t IconIndex() const { return FIconIndex; }
  void SetIconIndex(int32_t value) { FIconIndex = value; }
  TShellLinkType LinkType() const { return FLinkType; }
  void SetLinkType(TShellLinkType value) { FLinkType = value; }
  TWindowState WindowState() const { return FWindowState; }
  void SetWindowState(TWindowState value) { FWindowState = value; }
  const std::string& WorkDir() const { return FWorkDir; }
  void SetWorkDir(const std::string& value) { FWorkDir = value; }

#ifdef _WIN32
  // Writes <folder of LinkType>\<file name of FileName>.lnk, replacing a file of
  // that name. An empty FileName first becomes the running executable. Needs COM
  // initialised on the calling thread. Raises EShellLinkError, EOleSysError or
  // EIntfCastError; the icon is always icon 0 of the target, whatever IconIndex.
  void CreateLink();
  // Whether a program other than the shortcut itself holds HotKey, so that the
  // shortcut CreateLink writes would not start on it; ask before CreateLink.
  // The shell holds the key of the shortcut that CreateLink replaces for that
  // shortcut, so the same key on it is no other program's. Raises as CreateLink
  // does when the shortcut's folder cannot be had.
  bool HotKeyHeldByAnotherProgram();
#endif

 private:
  OwnerWindow FOwner;
  std::string FArguments;
  std::string FDescription;
  std::string FFileName;
  int32_t FIconIndex = 0;
  TShortCut FHotKey = 0;
  TShellLinkType FLinkType = lnkDesktop;
  TWindowState FWindowState = wsNormal;
  std::string FWorkDir;
};
