#pragma once
// TShellLink: the values of one shell shortcut, and CreateLink, which has the
// shell's link object write them as a .lnk file into a special folder.
#include <cstddef>
#include <cstdint>
#include <string>

#include "base/hot_key.h"

enum TWindowState : uint8_t { wsNormal, wsMinimized, wsMaximized };

// The show command the shortcut starts its target with: SW_SHOWNORMAL 1,
// SW_MINIMIZE 6, SW_SHOWMAXIMIZED 3.
constexpr int WindowStateToShowCommand(TWindowState state) {
  switch (state) {
    case wsMinimized:
      return 6;
    case wsMaximized:
      return 3;
    case wsNormal:
    default:
      return 1;
  }
}

// The destination folder; each ordinal is the shell's CSIDL value for it.
enum TShellLinkType : uint8_t {
  lnkDesktop = 0,
  lnkReserved1 = 1,
  lnkPrograms = 2,
  lnkControls = 3,
  lnkPrinters = 4,
  lnkPersonal = 5,
  lnkFavorites = 6,
  lnkStartup = 7,
  lnkRecent = 8,
  lnkSendTo = 9,
  lnkBitBucket = 10,
  lnkStartMenu = 11,
  lnkReserved2 = 12,
  lnkReserved3 = 13,
  lnkReserved4 = 14,
  lnkReserved5 = 15,
  lnkDesktopDirectory = 16,
  lnkDrives = 17,
  lnkNetwork = 18,
  lnkNetHood = 19,
  lnkFonts = 20,
  lnkTemplates = 21,
  lnkCommonStartMenu = 22,
  lnkCommonPrograms = 23,
  lnkCommonStartup = 24,
  lnkCommonDesktopDirectory = 25,
  lnkAppData = 26,
  lnkPrintHood = 27,
};

// The shell's path buffers hold 260 UTF-16 characters with the terminating zero.
constexpr size_t kMaxLinkPathLength = 259;

// Where the shortcut file of a target goes: folder + "\" + the target's file
// name with ".lnk" for its extension. Raises EShellLinkError when that is
// longer than kMaxLinkPathLength characters.
std::string LinkFilePath(const std::string& folder, const std::string& target);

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
