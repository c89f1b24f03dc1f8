#include "app/fMain.h"

#include "app/capture_and_save.h"
#include "app/command_line.h"
#include "app/win32_capture_platform.h"
#include "settings/settings_file.h"
#include "winui/application.h"

TfrmMain::TfrmMain(TApplication& application, std::vector<std::string> arguments)
    : TForm(application), arguments_(std::move(arguments)) {}

FormStyle TfrmMain::Style() const {
  // A thin fixed frame with only the system menu: its minimise and maximise
  // items stay greyed.
  return {L"TfrmMain", "Quarvelin v3 Configuration", 281, 161, WS_CAPTION | WS_SYSMENU | WS_CLIPCHILDREN, 0};
}

void TfrmMain::FormCreate() {
  FSettings = LoadSettings();
  if (IsSilentRun(arguments_)) {
    Application().ShowMainForm = false;
    CaptureAndSave();
    Application().Terminate();
  }
}

void TfrmMain::CaptureAndSave() {
  Win32CapturePlatform platform;
  ::CaptureAndSave(FSettings, platform);
}
