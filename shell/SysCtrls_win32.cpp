#include "shell/SysCtrls_win32.h"

#include <shlobj.h>
#include <windows.h>
#include <wrl/client.h>

#include "base/errors.h"
#include "base/executable_path.h"
#include "base/messages.h"
#include "base/system_error_win32.h"
#include "base/text.h"
#include "shell/SysCtrls.h"
#include "shell/hot_key_holder_win32.h"
#include "shell/shell_dlls_win32.h"
#include "shell/shell_folders_win32.h"
#include "shell/shell_link_error.h"

using Microsoft::WRL::ComPtr;

static_assert(lnkDesktop == CSIDL_DESKTOP && lnkPrograms == CSIDL_PROGRAMS && lnkControls == CSIDL_CONTROLS &&
                  lnkPrinters == CSIDL_PRINTERS && lnkPersonal == CSIDL_PERSONAL &&
                  lnkFavorites == CSIDL_FAVORITES && lnkStartup == CSIDL_STARTUP &&
                  lnkRecent == CSIDL_RECENT && lnkSendTo == CSIDL_SENDTO && lnkBitBucket == CSIDL_BITBUCKET &&
                  lnkStartMenu == CSIDL_STARTMENU && lnkDesktopDirectory == CSIDL_DESKTOPDIRECTORY &&
                  lnkDrives == CSIDL_DRIVES && lnkNetwork == CSIDL_NETWORK && lnkNetHood == CSIDL_NETHOOD &&
                  lnkFonts == CSIDL_FONTS && lnkTemplates == CSIDL_TEMPLATES &&
                  lnkCommonStartMenu == CSIDL_COMMON_STARTMENU &&
                  lnkCommonPrograms == CSIDL_COMMON_PROGRAMS && lnkCommonStartup == CSIDL_COMMON_STARTUP &&
                  lnkCommonDesktopDirectory == CSIDL_COMMON_DESKTOPDIRECTORY && lnkAppData == CSIDL_APPDATA &&
                  lnkPrintHood == CSIDL_PRINTHOOD,
              "each link type's ordinal is the shell's folder id");
static_assert(WindowStateToShowCommand(wsNormal) == SW_SHOWNORMAL &&
                  WindowStateToShowCommand(wsMinimized) == SW_MINIMIZE &&
                  WindowStateToShowCommand(wsMaximized) == SW_SHOWMAXIMIZED,
              "each window state's show command is the system's");

namespace {
// Why the shell could not save: a Win32 error's own text, which every Windows
// has, or else the COM result's.
std::string ReasonFor(HRESULT result) {
  if (HRESULT_FACILITY(result) == FACILITY_WIN32) {
    const std::string text = SystemErrorText(HRESULT_CODE(result));
    if (!text.empty()) return text;
  }
  return OleErrorMessage(result);
}
}  // namespace

void CheckShellLinkCreated(HRESULT created) {
  if (created == E_NOINTERFACE) throw EIntfCastError(messages::kInterfaceNotSupported);
  OleCheck(created);
}

void WriteShellLink(IShellLinkW* link, const ShellLinkValues& values, const std::string& linkPath) {
  ComPtr<IPersistFile> file;
  if (link->QueryInterface(IID_IPersistFile, reinterpret_cast<void**>(file.GetAddressOf())) != S_OK)
    throw EShellLinkError(messages::kErrorInQueryInterface);

  // A value the object rejects leaves it as it was; the shortcut is saved anyway.
  link->SetDescription(Utf8ToWide(values.description).c_str());
  link->SetPath(Utf8ToWide(values.target).c_str());
  link->SetWorkingDirectory(Utf8ToWide(values.workDir).c_str());
  link->SetArguments(Utf8ToWide(values.arguments).c_str());
  link->SetHotkey(values.hotKey);
  link->SetShowCmd(values.showCmd);
  link->SetIconLocation(Utf8ToWide(values.target).c_str(), 0);

  const HRESULT saved = file->Save(Utf8ToWide(linkPath).c_str(), TRUE);
  if (FAILED(saved))
    throw EShellLinkError(messages::WithPathAndReason(messages::kErrorInSave, linkPath, ReasonFor(saved)));
}

void TShellLink::CreateLink() {
  if (FFileName.empty()) SetFileName(ExecutablePath());
  const ShellLinkValues values{FDescription,
                               FFileName,
                               FWorkDir,
                               FArguments,
                               ShortCutToHotKey(FHotKey),
                               WindowStateToShowCommand(FWindowState)};
  // Both raise before any object exists, so a failure writes nothing.
  const std::string folder = SpecialFolderPath(static_cast<HWND>(FOwner), FLinkType);
  const std::string linkPath = LinkFilePath(folder, FFileName);

  ComPtr<IShellLinkW> link;
  CheckShellLinkCreated(lazy::CoCreateInstance(CLSID_ShellLink, nullptr,
                                               CLSCTX_INPROC_SERVER | CLSCTX_LOCAL_SERVER, IID_IShellLinkW,
                                               reinterpret_cast<void**>(link.GetAddressOf())));
  WriteShellLink(link.Get(), values, linkPath);
}

bool TShellLink::HotKeyHeldByAnotherProgram() {
  if (FFileName.empty()) SetFileName(ExecutablePath());
  const RegisteredHotKey key = HotKeyToRegister(FHotKey);
  if (key.virtualKey == 0) return false;
  const std::string linkPath =
      LinkFilePath(SpecialFolderPath(static_cast<HWND>(FOwner), FLinkType), FFileName);
  if (HotKeyToRegister(LinkFileHotKey(linkPath)) == key) return false;
  return HotKeyRegisteredElsewhere(key);
}
