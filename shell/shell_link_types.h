#pragma once
// The value types of the shell link component.
#include <cstdint>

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
