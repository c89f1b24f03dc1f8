#include "shell/hot_key_holder_win32.h"

#include <shlobj.h>
#include <windows.h>
#include <wrl/client.h>

#include "base/text.h"
#include "shell/shell_dlls_win32.h"

using Microsoft::WRL::ComPtr;

TShortCut LinkFileHotKey(const std::string& linkPath) {
  ComPtr<IShellLinkW> link;
  ComPtr<IPersistFile> file;
  WORD hotKey = 0;
  if (FAILED(lazy::CoCreateInstance(CLSID_ShellLink, nullptr, CLSCTX_INPROC_SERVER, IID_IShellLinkW,
                                    reinterpret_cast<void**>(link.GetAddressOf()))) ||
      FAILED(link.As(&file)) || FAILED(file->Load(Utf8ToWide(linkPath).c_str(), STGM_READ)) ||
      FAILED(link->GetHotkey(&hotKey)))
    return 0;
  return HotKeyToShortCut(hotKey);
}

static_assert(MOD_ALT == 1 && MOD_CONTROL == 2 && MOD_SHIFT == 4,
              "RegisterHotKey's modifiers, as HotKeyToRegister gives them");

bool HotKeyRegisteredElsewhere(const RegisteredHotKey& key) {
  // An id of this thread's own; WM_HOTKEY for it, should the key be pressed in
  // the moment it is held, goes to this thread's queue and is ignored.
  const int id = 0x5156;
  if (RegisterHotKey(nullptr, id, key.modifiers, key.virtualKey)) {
    UnregisterHotKey(nullptr, id);
    return false;
  }
  return GetLastError() == ERROR_HOTKEY_ALREADY_REGISTERED;
}
