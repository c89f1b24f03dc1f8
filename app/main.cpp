#include <windows.h>

#include <optional>

#include "app/command_line.h"
#include "app/fMain.h"
#include "base/executable_path.h"
#include "base/text.h"
#include "settings/settings_file.h"
#include "winui/application.h"

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR, int) {
  try {
    TApplication application(instance);
    application.SetTitle("Quarvelin v3");
    TfrmMain frmMain(application, ProgramArguments(ExecutablePath(), GetCommandLineA()), SettingsFileName());
    application.CreateForm(frmMain);
    // COM serves the shortcut and the folder picker of the configuration window,
    // on this, the only thread; a silent run never uses it.
    std::optional<ComApartment> com;
    if (application.ShowMainForm) com.emplace();
    application.Run();
  } catch (const std::exception& error) {
    MessageBoxW(nullptr, Utf8ToWide(error.what()).c_str(), L"Quarvelin v3", MB_OK | MB_ICONERROR);
  }
  return 0;
}
