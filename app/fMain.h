#pragma once
// The main window: holds the settings for the life of the process, runs the
// silent capture, and is the configuration window otherwise.
#include <string>
#include <vector>

#include "settings/capture_settings.h"
#include "winui/form.h"

class TfrmMain : public TForm {
 public:
  TfrmMain(TApplication& application, std::vector<std::string> arguments);

  void FormCreate() override;
  void CaptureAndSave();
  const CaptureSettings& Settings() const { return FSettings; }

 protected:
  FormStyle Style() const override;

 private:
  std::vector<std::string> arguments_;
  CaptureSettings FSettings;
};
