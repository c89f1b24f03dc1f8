#include <windows.h>

#include "app/command_line.h"
#include "app/fMain.h"
#include "base/text.h"
#include "winui/application.h"

namespace {
std::string ExecutablePath() {
  char path[MAX_PATH + 1] = {};
  GetModuleFileNameA(nullptr, path, MAX_PATH);
  return path;
}
}  // namespace

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR, int) {
  // The shell link object needs COM on this, the only thread.
  ComApartment com;
  try {
    TApplication application(instance);
    application.SetTitle("Quarvelin v3");
    TfrmMain frmMain(application, ProgramArguments(ExecutablePath(), GetCommandLineA()));
    application.CreateForm(frmMain);
    application.Run();
  } catch (const std::exception& error) {
    MessageBoxW(nullptr, Utf8ToWide(error.what()).c_str(), L"Quarvelin v3", MB_OK | MB_ICONERROR);
  }
  return 0;
}
