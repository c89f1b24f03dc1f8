#include <windows.h>
// After windows.h, which it needs.
#include <shellapi.h>
#include <shlobj.h>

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

PathOnClipboard PathsOnClipboard() {
  PathOnClipboard path;
  if (!OpenClipboard(nullptr)) return path;
  if (HANDLE data = GetClipboardData(CF_UNICODETEXT)) {
    path.text = static_cast<const wchar_t*>(GlobalLock(data));
    GlobalUnlock(data);
  }
  if (HANDLE data = GetClipboardData(CF_HDROP)) {
    HDROP drop = static_cast<HDROP>(data);
    const UINT count = DragQueryFileW(drop, 0xFFFFFFFF, nullptr, 0);
    for (UINT i = 0; i < count; ++i) {
      std::wstring file(DragQueryFileW(drop, i, nullptr, 0) + 1, L'\0');
      file.resize(DragQueryFileW(drop, i, &file[0], static_cast<UINT>(file.size())));
      path.files.push_back(file);
    }
  }
  if (HANDLE data = GetClipboardData(RegisterClipboardFormatW(L"Preferred DropEffect"))) {
    DWORD effect = 0;
    if (GlobalSize(data) >= sizeof effect) std::memcpy(&effect, GlobalLock(data), sizeof effect);
    GlobalUnlock(data);
    path.pasteCopies = effect == DROPEFFECT_COPY;
  }
  path.picture = IsClipboardFormatAvailable(CF_DIB) != FALSE;
  CloseClipboard();
  return path;
}
