#include "shell/hot_key.h"

uint16_t ShortCutToHotKey(TShortCut shortCut) {
  unsigned word = shortCut & 0x1FFFu;
  if (shortCut & scShift) word |= 0x100u;
  if (shortCut & scCtrl) word |= 0x200u;
  if (shortCut & scAlt) word |= 0x400u;
  return static_cast<uint16_t>(word);
}

TShortCut HotKeyToShortCut(uint16_t hotKey) {
  unsigned shortCut = hotKey & ~0x700u;
  if (hotKey & 0x100u) shortCut |= scShift;
  if (hotKey & 0x200u) shortCut |= scCtrl;
  if (hotKey & 0x400u) shortCut |= scAlt;
  return static_cast<TShortCut>(shortCut);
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
