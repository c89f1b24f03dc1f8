#include "shell/link_writer_win32.h"

#include <shlobj.h>
#include <wrl/client.h>

#include "base/errors.h"
#include "base/messages.h"
#include "base/text.h"

using Microsoft::WRL::ComPtr;

void WriteShellLink(IUnknown* object, const ShellLinkValues& values, const std::string& linkPath) {
  ComPtr<IShellLinkA> link;
  if (object->QueryInterface(IID_IShellLinkA, reinterpret_cast<void**>(link.GetAddressOf())) != S_OK)
    throw EIntfCastError(messages::kInterfaceNotSupported);
  ComPtr<IPersistFile> file;
  if (link->QueryInterface(IID_IPersistFile, reinterpret_cast<void**>(file.GetAddressOf())) != S_OK)
    throw EShellLinkError(messages::kErrorInQueryInterface);

  // A value the object rejects leaves it as it was; the shortcut is saved anyway.
  link->SetDescription(values.description.c_str());
  link->SetPath(values.target.c_str());
  link->SetWorkingDirectory(values.workDir.c_str());
  link->SetArguments(values.arguments.c_str());
  link->SetHotkey(values.hotKey);
  link->SetShowCmd(values.showCmd);
  link->SetIconLocation(values.target.c_str(), 0);

  if (FAILED(file->Save(AnsiToWide(linkPath).c_str(), TRUE))) throw EShellLinkError(messages::kErrorInSave);
}
