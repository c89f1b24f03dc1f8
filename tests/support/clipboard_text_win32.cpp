#include <windows.h>

#include <cstring>

#include "tests/support/clipboard_text.h"

bool PutTextOnClipboard(const std::string& text) {
  if (!OpenClipboard(nullptr)) return false;
  EmptyClipboard();
  HGLOBAL data = GlobalAlloc(GMEM_MOVEABLE, text.size() + 1);
  if (data) {
    std::memcpy(GlobalLock(data), text.c_str(), text.size() + 1);
    GlobalUnlock(data);
    if (!SetClipboardData(CF_TEXT, data)) GlobalFree(data);
  }
  CloseClipboard();
  return data != nullptr;
}

std::string TextOnClipboard() {
  std::string text;
  if (!OpenClipboard(nullptr)) return "(the clipboard is held)";
  if (HANDLE data = GetClipboardData(CF_TEXT)) {
    text = static_cast<const char*>(GlobalLock(data));
    GlobalUnlock(data);
  }
  CloseClipboard();
  return text;
}
