#pragma once
// The main window: holds the settings for the life of the process, runs the
// silent capture, and is the configuration window otherwise.
#include <optional>
#include <string>
#include <vector>

#include "settings/capture_settings.h"
#include "shell/SysCtrls.h"
#include "winui/controls.h"
#include "winui/form.h"

class TfrmMain : public TForm {
 public:
  // settingsFile: where the settings live (the INI file beside the executable).
  TfrmMain(TApplication& application, std::vector<std::string> arguments, std::string settingsFile);

  void FormCreate() override;
  void CaptureAndSave();
  // The kind chosen for this run in place of the settings' (a word after "/s").
  void CaptureAndSave(std::optional<CaptureSource> kind);

  // The controls, by their names in the layout.
  TRadioGroup rgCapture;
  TRadioGroup rgFormat;
  TControl gbDirectory;
  TControl editPath;
  TControl btnBrowse;
  TControl Label1;
  TControl editPrefix;
  TCheckBox cbNameByDateTime;
  TControl gbOptions;
  TCheckBox cbCopyToClipboard;
  TCheckBox cbCopyPath;
  TCheckBox cbCapturePointer;
  TCheckBox cbBeep;
  TControl Label2;
  THotKey hkHotKey;
  TControl Label3;
  TControl editDelay;
  TUpDown udDelay;
  TControl Label4;
  TControl btnShortcut;
  TControl btnOK;
  TControl btnCancel;
  TToolTip editPathHint;
  TShellLink ShellLink;
  int TextHeight() const { return textHeight_; }
  // The screen's pixels per inch unless set before the form is first shown.
  void SetPixelsPerInch(int pixelsPerInch) { pixelsPerInch_ = pixelsPerInch; }

  void editPathChange();
  void hkHotKeyChange();
  void editDelayChange();
  void editDelayExit();
  void btnBrowseClick();
  void btnShortcutClick();
  void btnOKCancelClick(const TControl& sender);

 protected:
  FormDesign Design() const override;
  void CreateControls() override;
  void FormShow() override;
  bool HandleMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) override;

 private:
  void RunSilently();
  TShortCut ChosenHotKey();
  int ChosenDelay();
  void OnCommand(int id, int code);
  void OnActivate(bool active);

  std::vector<std::string> arguments_;
  std::string settingsFile_;
  CaptureSettings FSettings;
  UniqueFont font_;
  int textHeight_ = 12;
  int pixelsPerInch_ = 0;
  HWND lastFocus_ = nullptr;
};
