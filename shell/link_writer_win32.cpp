#include "shell/link_writer_win32.h"

#include <shlobj.h>
#include <wrl/client.h>

#include "base/errors.h"
#include "base/messages.h"
#include "base/system_error_win32.h"
#include "base/text.h"
#include "shell/shell_link_error.h"

using Microsoft::WRL::ComPtr;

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
