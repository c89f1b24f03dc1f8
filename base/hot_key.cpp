#include "base/hot_key.h"

#include <cstdio>
#include <vector>

#include "base/text.h"

namespace {
struct Modifier {
  TShortCut bit;
  const char* name;
};
// In the order they are written.
constexpr Modifier kModifiers[] = {{scCtrl, "Ctrl"}, {scShift, "Shift"}, {scAlt, "Alt"}};

struct NamedKey {
  uint8_t code;
  const char* name;
};
// Virtual-key codes, named without regard to what the layout prints on them.
constexpr NamedKey kNamedKeys[] = {
    {0x03, "Break"},
    {0x0C, "Clear"},
    {0x13, "Pause"},
    {0x14, "CapsLock"},
    {0x15, "Kana"},
    {0x19, "Kanji"},
    {0x1C, "Convert"},
    {0x1D, "NonConvert"},
    {0x21, "PageUp"},
    {0x22, "PageDown"},
    {0x23, "End"},
    {0x24, "Home"},
    {0x25, "Left"},
    {0x26, "Up"},
    {0x27, "Right"},
    {0x28, "Down"},
    {0x2C, "PrintScreen"},
    {0x2D, "Insert"},
    {0x2F, "Help"},
    {0x5B, "LWin"},
    {0x5C, "RWin"},
    {0x5D, "Apps"},
    {0x5F, "Sleep"},
    {0x6A, "NumMultiply"},
    {0x6B, "NumAdd"},
    {0x6C, "NumSeparator"},
    {0x6D, "NumSubtract"},
    {0x6E, "NumDecimal"},
    {0x6F, "NumDivide"},
    {0x90, "NumLock"},
    {0x91, "ScrollLock"},
    {0xA6, "BrowserBack"},
    {0xA7, "BrowserForward"},
    {0xA8, "BrowserRefresh"},
    {0xA9, "BrowserStop"},
    {0xAA, "BrowserSearch"},
    {0xAB, "BrowserFavorites"},
    {0xAC, "BrowserHome"},
    {0xAD, "VolumeMute"},
    {0xAE, "VolumeDown"},
    {0xAF, "VolumeUp"},
    {0xB0, "MediaNext"},
    {0xB1, "MediaPrevious"},
    {0xB2, "MediaStop"},
    {0xB3, "MediaPlayPause"},
    {0xB4, "LaunchMail"},
    {0xB5, "LaunchMediaSelect"},
    {0xB6, "LaunchApp1"},
    {0xB7, "LaunchApp2"},
    {0xBA, "Oem1"},
    {0xBB, "OemPlus"},
    {0xBC, "OemComma"},
    {0xBD, "OemMinus"},
    {0xBE, "OemPeriod"},
    {0xBF, "Oem2"},
    {0xC0, "Oem3"},
    {0xDB, "Oem4"},
    {0xDC, "Oem5"},
    {0xDD, "Oem6"},
    {0xDE, "Oem7"},
    {0xDF, "Oem8"},
    {0xE2, "Oem102"},
};

constexpr uint8_t kF1 = 0x70, kF24 = 0x87, kNumPad0 = 0x60;

// The high byte of the shell's word: HOTKEYF_SHIFT, HOTKEYF_CONTROL, HOTKEYF_ALT, HOTKEYF_EXT.
constexpr unsigned kShiftFlag = 0x100, kControlFlag = 0x200, kAltFlag = 0x400, kExtendedFlag = 0x800;
// RegisterHotKey's MOD_ALT, MOD_CONTROL and MOD_SHIFT.
constexpr unsigned kModAlt = 1, kModControl = 2, kModShift = 4;

// What the hot key control takes as the key of a hot key: not a mouse button
// or a modifier, not Enter, Tab, Space, Delete, Esc or Backspace, with which it
// clears itself, and not 0xFF, the code of no key.
bool IsHotKeyCode(unsigned code) {
  switch (code) {
    case 0x00:
    case 0x01:
    case 0x02:
    case 0x04:
    case 0x05:
    case 0x06:
    case 0x08:
    case 0x09:
    case 0x0D:
    case 0x10:
    case 0x11:
    case 0x12:
    case 0x1B:
    case 0x20:
    case 0x2E:
    case 0xA0:
    case 0xA1:
    case 0xA2:
    case 0xA3:
    case 0xA4:
    case 0xA5:
      return false;
  }
  return code <= 0xFE;
}

std::string KeyName(unsigned code) {
  if ((code >= '0' && code <= '9') || (code >= 'A' && code <= 'Z'))
    return std::string(1, static_cast<char>(code));
  if (code >= kF1 && code <= kF24) return "F" + std::to_string(code - kF1 + 1);
  if (code >= kNumPad0 && code <= kNumPad0 + 9) return "Num" + std::to_string(code - kNumPad0);
  for (const NamedKey& key : kNamedKeys)
    if (key.code == code) return key.name;
  char name[8];
  std::snprintf(name, sizeof name, "VK%02X", code);
  return name;
}

std::optional<unsigned> KeyCodeOf(const std::string& lowerName) {
  // Every name the writer makes, so that each reads back as what it names.
  for (unsigned code = 0; code <= 0xFF; ++code)
    if (IsHotKeyCode(code) && AsciiLowerCase(KeyName(code)) == lowerName) return code;
  if (lowerName.size() == 4 && lowerName.compare(0, 2, "vk") == 0) {
    unsigned code = 0;
    for (char c : lowerName.substr(2)) {
      const int digit = c >= '0' && c <= '9' ? c - '0' : c >= 'a' && c <= 'f' ? c - 'a' + 10 : -1;
      if (digit < 0) return std::nullopt;
      code = code * 16 + static_cast<unsigned>(digit);
    }
    if (IsHotKeyCode(code)) return code;
  }
  return std::nullopt;
}

}  // namespace

uint16_t ShortCutToHotKey(TShortCut shortCut) {
  unsigned word = shortCut & 0x1FFFu;
  if (shortCut & scShift) word |= kShiftFlag;
  if (shortCut & scCtrl) word |= kControlFlag;
  if (shortCut & scAlt) word |= kAltFlag;
  return static_cast<uint16_t>(word);
}

TShortCut HotKeyToShortCut(uint16_t hotKey) {
  unsigned shortCut = hotKey & (kExtendedFlag | 0xFFu);
  if (hotKey & kShiftFlag) shortCut |= scShift;
  if (hotKey & kControlFlag) shortCut |= scCtrl;
  if (hotKey & kAltFlag) shortCut |= scAlt;
  return static_cast<TShortCut>(shortCut);
}

std::string HotKeyText(TShortCut key) {
  const unsigned code = key & 0xFFu;
  if (code == 0) return "None";
  std::string text;
  for (const Modifier& modifier : kModifiers)
    if (key & modifier.bit) text += std::string(modifier.name) + "+";
  return text + KeyName(code);
}

std::optional<TShortCut> HotKeyFromText(const std::string& text) {
  std::vector<std::string> parts;
  for (size_t at = 0;;) {
    const size_t plus = text.find('+', at);
    parts.push_back(AsciiLowerCase(TrimText(text.substr(at, plus == std::string::npos ? plus : plus - at))));
    if (plus == std::string::npos) break;
    at = plus + 1;
  }
  if (parts.size() == 1 && parts[0] == "none") return TShortCut{0};
  TShortCut key = 0;
  for (size_t i = 0; i + 1 < parts.size(); ++i) {
    TShortCut bit = 0;
    for (const Modifier& modifier : kModifiers)
      if (parts[i] == AsciiLowerCase(modifier.name)) bit = modifier.bit;
    if (bit == 0 || (key & bit)) return std::nullopt;  // no modifier, or one twice
    key |= bit;
  }
  const std::optional<unsigned> code = KeyCodeOf(parts.back());
  if (!code) return std::nullopt;
  return static_cast<TShortCut>(key | *code);
}

TShortCut HotKeyAsTyped(TShortCut key) {
  const unsigned code = key & 0xFFu;
  if (!IsHotKeyCode(code)) return 0;
  key = static_cast<TShortCut>(key & (scModifiers | scExtended | 0xFFu));
  if (code >= kF1 && code <= kF24) return key;
  const TShortCut modifiers = key & scModifiers;
  if (modifiers == 0 || modifiers == scShift || modifiers == scCtrl || modifiers == scAlt)
    return static_cast<TShortCut>(key | scCtrl | scAlt);
  return key;
}

TShortCut HotKeyWhileTyping(TShortCut shown) {
  if ((shown & 0xFFu) == 0) return static_cast<TShortCut>(shown & (scModifiers | scExtended));
  return HotKeyAsTyped(shown);
}

TShortCut WithExtendedMark(TShortCut key) {
  const unsigned code = key & 0xFFu;
  bool extended = (code >= 0x21 && code <= 0x28)      // Page Up, Page Down, End, Home and the arrows
                  || (code >= 0xA6 && code <= 0xB7);  // the browser, volume, media and launch keys
  switch (code) {
    case 0x03:  // Break
    case 0x2C:  // Print Screen
    case 0x2D:  // Insert
    case 0x2E:  // Delete
    case 0x5B:  // the Windows keys and Apps
    case 0x5C:
    case 0x5D:
    case 0x6F:  // the number pad's divide
    case 0x90:  // Num Lock
      extended = true;
  }
  return extended ? static_cast<TShortCut>(key | scExtended) : key;
}

RegisteredHotKey HotKeyToRegister(TShortCut key) {
  unsigned modifiers = 0;
  if (key & scAlt) modifiers |= kModAlt;
  if (key & scCtrl) modifiers |= kModControl;
  if (key & scShift) modifiers |= kModShift;
  return {modifiers, key & 0xFFu};
}
