#include <windows.h>

#include "app/command_line.h"
#include "app/fMain.h"
#include "base/executable_path.h"
#include "base/text.h"
#include "settings/settings_file.h"
#include "winui/application.h"

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR, int) {
  // The shell link object needs COM on this, the only thread.
  ComApartment com;
  try {
    TApplication application(instance);
    application.SetTitle("Quarvelin v3");
    TfrmMain frmMain(application, ProgramArguments(ExecutablePath(), GetCommandLineA()), SettingsFileName());
    application.CreateForm(frmMain);
    application.Run();
  } catch (const std::exception& error) {
    MessageBoxW(nullptr, Utf8ToWide(error.what()).c_str(), L"Quarvelin v3", MB_OK | MB_ICONERROR);
  }
  return 0;
}
