#include "shell/hot_key.h"

uint16_t ShortCutToHotKey(TShortCut shortCut) {
  unsigned word = shortCut & 0x1FFFu;
  if (shortCut & 0x2000u) word |= 0x100u;
  if (shortCut & 0x4000u) word |= 0x200u;
  if (shortCut & 0x8000u) word |= 0x400u;
  return static_cast<uint16_t>(word);
}

int WindowStateToShowCommand(TWindowState state) {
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
