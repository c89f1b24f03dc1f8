#include <windows.h>

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "app/command_line.h"
#include "app/fMain.h"
#include "base/com_apartment_win32.h"
#include "base/dpi_awareness_win32.h"
#include "base/executable_path.h"
#include "base/product.h"
#include "base/system_dlls_win32.h"
#include "base/text.h"
#include "settings/settings_file.h"
#include "winui/application.h"

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR, int) {
  LoadDllsFromSystemFolderOnly();
  std::vector<std::string> arguments = ProgramArguments(ExecutablePath(), WideToUtf8(GetCommandLineW()));
  // Before the first window and the first reading of the system's sizes (the
  // application's icons are made for them).
  Win32DpiAwarenessCalls dpiCalls;
  SetDpiAwarenessForRun(arguments, dpiCalls);
  TApplication application(instance);
  application.SetTitle(kProductName);
  // The two runs. Creating frmMain reads the settings; with "/s" (the hot key's
  // shortcut) it then captures once, shows nothing and ends the program there.
  // Otherwise Run shows frmMain as the configuration window until it is closed.
  try {
    TfrmMain frmMain(application, std::move(arguments), SettingsFileName());
    application.CreateForm(frmMain);
    // COM serves the shortcut and the folder picker of the configuration window,
    // on this, the only thread; a silent run never uses it.
    std::optional<ComApartment> com;
    if (application.ShowMainForm) com.emplace();
    application.Run();
  } catch (...) {
    application.HandleException();  // the same report as every other failure
  }
  return 0;
}
