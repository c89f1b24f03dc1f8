#include "app/fMain.h"

#include <cstddef>

#include "app/capture_and_save.h"
#include "app/capture_system_win32.h"
#include "app/command_line.h"
#include "app/dialog_errors.h"
#include "app/dialog_layout.h"
#include "app/dialog_texts.h"
#include "base/executable_path.h"
#include "base/hot_key.h"
#include "base/messages.h"
#include "base/path_parts.h"
#include "base/product.h"
#include "base/text.h"
#include "pictures/lFileFuncs.h"
#include "settings/settings_file.h"
#include "shell/shell_folders_win32.h"
#include "winui/application.h"
#include "winui/task_windows.h"

namespace {
enum ControlId {
  idCaptureScreen = 101,  // the frame takes the id before its first item
  idCaptureWindow,
  idCaptureAllScreens,
  idCaptureScreenUnderPointer,
  idCaptureRegion,
  idFormatBmp = 111,
  idFormatJpeg,
  idFormatPng,
  idFormatWebP,
  idDirectory = 120,
  idPath,
  idBrowse,
  idPrefixLabel,
  idPrefix,
  idShortcut,
  idNameByDateTime,
  idOptions = 130,
  idCopyToClipboard,
  idCopyPath,
  idCapturePointer,
  idHotKeyLabel,
  idHotKey,
  idBeep,
  idDelayLabel,
  idDelay,
  idDelayUpDown,
  idSecondsLabel,
};

// A cell height of 12 pixels: "ＭＳ Ｐゴシック" at 9 points, and the same cell in
// whatever face stands in for it.
constexpr int kDesignedFontHeight = 12;

// The items of "Capture..." and "As...", top to bottom.
constexpr CaptureSource kCaptureItems[] = {CaptureSource::Screen, CaptureSource::Window,
                                           CaptureSource::AllScreens, CaptureSource::ScreenUnderPointer,
                                           CaptureSource::Region};
constexpr PictureFormat kFormatItems[] = {PictureFormat::Bmp, PictureFormat::Jpeg, PictureFormat::Png,
                                          PictureFormat::WebP};

template <typename Choice, size_t count>
int ItemOf(const Choice (&items)[count], Choice choice) {
  for (size_t i = 0; i < count; ++i)
    if (items[i] == choice) return static_cast<int>(i);
  return -1;
}
// One item of each group is always selected once the form shows; should none
// be, the choice of an empty settings file stands.
template <typename Choice, size_t count>
Choice ChoiceOf(const Choice (&items)[count], int index, Choice none) {
  return index >= 0 && static_cast<size_t>(index) < count ? items[index] : none;
}
int CaptureItemOf(CaptureSource source) {
  return ItemOf(kCaptureItems, source);
}
int FormatItemOf(PictureFormat format) {
  return ItemOf(kFormatItems, format);
}
CaptureSource SourceOfItem(int index) {
  return ChoiceOf(kCaptureItems, index, CaptureSource::Window);
}
PictureFormat FormatOfItem(int index) {
  return ChoiceOf(kFormatItems, index, PictureFormat::Jpeg);
}

// The dialog font at the screen's pixels per inch, and the height of "0" in it.
UniqueFont CreateDialogFont(int pixelsPerInch, int& textHeight) {
  WindowDC screen(nullptr, GetDC(nullptr));
  if (pixelsPerInch <= 0) pixelsPerInch = GetDeviceCaps(screen.Get(), LOGPIXELSY);
  LOGFONTW font = {};
  font.lfHeight = ScaleFontHeight(kDesignedFontHeight, pixelsPerInch);
  font.lfCharSet = SHIFTJIS_CHARSET;
  lstrcpynW(font.lfFaceName, L"ＭＳ Ｐゴシック", LF_FACESIZE);
  UniqueFont handle(CreateFontIndirectW(&font));
  SIZE size = {0, 12};
  {
    SelectedObject selected(screen.Get(), handle.Get());
    GetTextExtentPoint32W(screen.Get(), L"0", 1, &size);
  }
  textHeight = size.cy;
  return handle;
}
}  // namespace

TfrmMain::TfrmMain(TApplication& application, std::vector<std::string> arguments, std::string settingsFile)
    : TForm(application), arguments_(std::move(arguments)), settingsFile_(std::move(settingsFile)) {
  ShellLink.SetArguments("/s");
  ShellLink.SetDescription(kProductName);
  ShellLink.SetHotKey(kCtrlShiftF3);
}

FormDesign TfrmMain::Design() const {
  // A thin fixed frame with only the system menu: its minimise and maximise
  // items stay greyed.
  return {L"TfrmMain",
          std::string(kProductName) + dialog_texts::kCaptionAfterProduct,
          dialog_layout::kWidth,
          dialog_layout::kHeight,
          WS_CAPTION | WS_SYSMENU,
          0};
}

void TfrmMain::FormCreate() {
  FSettings = LoadSettings(settingsFile_);
  if (IsSilentRun(arguments_)) RunSilently();
}

void TfrmMain::RunSilently() {
  // Nothing is ever shown: one capture, then the end, also after a failure
  // once its report is dismissed. A word after "/s" that names no kind is
  // such a failure, before anything is captured.
  Application().ShowMainForm = false;
  CaptureAndSave(SilentRunSource(arguments_));
  Application().Terminate();
}

void TfrmMain::CaptureAndSave() {
  CaptureAndSave(std::nullopt);
}

// A region the user selected is kept for "/s /lastregion" once its picture is
// saved: a settings file that cannot be written then is reported, the picture
// kept.
void TfrmMain::CaptureAndSave(std::optional<CaptureSource> kind) {
  std::optional<Rect> selected;
  {
    Win32CaptureSystem system;
    selected = ::CaptureAndSave(FSettings, system.Parts(), kind.value_or(SourceOf(FSettings)));
  }
  if (selected) SaveLastRegion(settingsFile_, *selected);
}

void TfrmMain::CreateControls() {
  font_ = CreateDialogFont(pixelsPerInch_, textHeight_);
  HFONT font = static_cast<HFONT>(font_.Get());
  namespace place = dialog_layout;
  auto at = [this](const Bounds& designed) { return ScaleBounds(designed, textHeight_); };
  SetClientSize(ScaleLength(place::kWidth, textHeight_), ScaleLength(place::kHeight, textHeight_));

  // Created in tab order; WS_GROUP marks where the arrow keys' groups begin.
  HWND form = Handle();
  rgCapture.Create(form, dialog_texts::kCapture, at(place::kCapture),
                   {dialog_texts::kScreen, dialog_texts::kWindow, dialog_texts::kAllScreens,
                    dialog_texts::kScreenUnderPointer, dialog_texts::kRegion},
                   idCaptureScreen, textHeight_, font);
  rgFormat.Create(form, dialog_texts::kAs, at(place::kFormat),
                  {dialog_texts::kBmpFormat, dialog_texts::kJpegFormat, dialog_texts::kPngFormat,
                   dialog_texts::kWebPFormat},
                  idFormatBmp, textHeight_, font);
  Bounds group = at(place::kDirectory);
  gbDirectory.Create(form, "BUTTON", dialog_texts::kToDirectory, BS_GROUPBOX | WS_GROUP, group, idDirectory,
                     font);
  auto inGroup = [&](const Bounds& designed) {
    Bounds b = at(designed);
    return Bounds{group.left + b.left, group.top + b.top, b.width, b.height};
  };
  editPath.Create(form, "EDIT", "editPath", ES_AUTOHSCROLL | ES_READONLY | WS_GROUP, inGroup(place::kPath),
                  idPath, font, WS_EX_CLIENTEDGE);
  btnBrowse.Create(form, "BUTTON", dialog_texts::kBrowse, BS_PUSHBUTTON | WS_TABSTOP, inGroup(place::kBrowse),
                   idBrowse, font);
  Label1.Create(form, "STATIC", dialog_texts::kFilenamePrefix, SS_LEFT | WS_GROUP,
                inGroup(place::kPrefixLabel), idPrefixLabel, font);
  Label1.FitWidthToText();
  editPrefix.Create(form, "EDIT", "editPrefix", ES_AUTOHSCROLL | WS_TABSTOP, inGroup(place::kPrefix),
                    idPrefix, font, WS_EX_CLIENTEDGE);
  cbNameByDateTime.Create(form, dialog_texts::kNameByDateTime, WS_TABSTOP | WS_GROUP,
                          inGroup(place::kNameByDateTime), idNameByDateTime, font);
  // The check boxes of the options are a group of their own for the arrow keys.
  group = at(place::kOptions);
  gbOptions.Create(form, "BUTTON", dialog_texts::kOptions, BS_GROUPBOX | WS_GROUP, group, idOptions, font);
  cbCopyToClipboard.Create(form, dialog_texts::kCopyToClipboard, WS_TABSTOP | WS_GROUP,
                           inGroup(place::kCopyToClipboard), idCopyToClipboard, font);
  cbCopyPath.Create(form, dialog_texts::kCopyPath, WS_TABSTOP, inGroup(place::kCopyPath), idCopyPath, font);
  cbCapturePointer.Create(form, dialog_texts::kCapturePointer, WS_TABSTOP, inGroup(place::kCapturePointer),
                          idCapturePointer, font);
  cbBeep.Create(form, dialog_texts::kBeep, WS_TABSTOP, inGroup(place::kBeep), idBeep, font);
  Label2.Create(form, "STATIC", dialog_texts::kHotKey, SS_LEFT | WS_GROUP, inGroup(place::kHotKeyLabel),
                idHotKeyLabel, font);
  Label2.FitWidthToText();
  hkHotKey.Create(form, WS_TABSTOP, inGroup(place::kHotKey), idHotKey, font);
  Label3.Create(form, "STATIC", dialog_texts::kDelay, SS_LEFT | WS_GROUP, inGroup(place::kDelayLabel),
                idDelayLabel, font);
  Label3.FitWidthToText();
  editDelay.Create(form, "EDIT", "0", ES_NUMBER | WS_TABSTOP, inGroup(place::kDelay), idDelay, font,
                   WS_EX_CLIENTEDGE);
  udDelay.Create(form, editDelay, 0, kMaxDelaySeconds, idDelayUpDown);
  Label4.Create(form, "STATIC", dialog_texts::kSeconds, SS_LEFT, inGroup(place::kSeconds), idSecondsLabel,
                font);
  btnShortcut.Create(form, "BUTTON", dialog_texts::kCreateShortcut, BS_PUSHBUTTON | WS_TABSTOP | WS_GROUP,
                     at(place::kShortcut), idShortcut, font);
  btnOK.Create(form, "BUTTON", dialog_texts::kOK, BS_DEFPUSHBUTTON | WS_TABSTOP, at(place::kOK), IDOK, font);
  btnCancel.Create(form, "BUTTON", dialog_texts::kCancel, BS_PUSHBUTTON | WS_TABSTOP, at(place::kCancel),
                   IDCANCEL, font);
  editPathHint.Create(form, editPath.Handle(), 500, 2500);
}

void TfrmMain::FormShow() {
  rgCapture.SetItemIndex(CaptureItemOf(SourceOf(FSettings)));
  rgFormat.SetItemIndex(FormatItemOf(FormatOf(FSettings)));
  editPrefix.SetText(FSettings.FPrefix);
  editPath.SetText(FSettings.FPath);
  editPathChange();  // also when the text was already the same
  cbCopyToClipboard.SetChecked(FSettings.FCopyToClipboard);
  cbCopyPath.SetChecked(FSettings.FCopyPath);
  cbCapturePointer.SetChecked(FSettings.FCapturePointer);
  hkHotKey.SetHotKey(WithExtendedMark(FSettings.FHotKey));
  cbNameByDateTime.SetChecked(FSettings.FNameByDateTime);
  udDelay.SetPosition(FSettings.FDelaySeconds);
  cbBeep.SetChecked(FSettings.FBeep);
}

void TfrmMain::editPathChange() {
  editPathHint.SetText(editPath.Text());
}

// What was typed, by the rules of the shortcut Properties page of Windows: a
// key with no modifier, or with only one, gets Ctrl+Alt (function keys aside).
void TfrmMain::hkHotKeyChange() {
  hkHotKey.SetHotKey(HotKeyWhileTyping(hkHotKey.HotKey()));
}

// The key the control holds, by the same rules as the settings file is read by,
// whatever it has told of its changes and whoever put the key there; shown as
// it is taken, so that the window, the file and the shortcut agree.
TShortCut TfrmMain::ChosenHotKey() {
  const TShortCut key = HotKeyAsTyped(hkHotKey.HotKey());
  hkHotKey.SetHotKey(key);
  return key;
}

// The box takes no number past 0 to 30: one typed past an end shows as that end
// at once.
void TfrmMain::editDelayChange() {
  udDelay.KeepWithinRange();
}

// Leaving the box shows what it holds as it is taken: no number is no delay.
void TfrmMain::editDelayExit() {
  ChosenDelay();
}

// The delay the box holds, shown as it is taken, as the hot key is.
int TfrmMain::ChosenDelay() {
  const int seconds = udDelay.Position();
  udDelay.SetPosition(seconds);
  return seconds;
}

void TfrmMain::btnBrowseClick() {
  std::string folder;
  {
    DisabledTaskWindows modal;
    folder = PickFolder(Application().Handle(), dialog_texts::kPickFolder);
  }
  if (folder.empty()) return;
  editPath.SetText(LFileFunc::AddTrailingBackslash(TrimText(folder)));
}

void TfrmMain::btnShortcutClick() {
  std::string executable = ExecutablePath();
  ShellLink.SetOwner(Application().Handle());
  ShellLink.SetFileName(executable);
  ShellLink.SetWorkDir(ExtractFilePath(executable));
  ShellLink.SetHotKey(ChosenHotKey());
  // Asked before the shortcut is written: the shell may take the new key for
  // it at once, and would then seem to be another program holding it.
  const bool held = ShellLink.HotKeyHeldByAnotherProgram();
  ShellLink.CreateLink();
  if (held) throw EHotKeyTaken(messages::Format(messages::kHotKeyTaken, HotKeyText(ShellLink.HotKey())));
}

void TfrmMain::btnOKCancelClick(const TControl& sender) {
  if (&sender == &btnOK) {
    CaptureSettings chosen;
    ChooseSource(chosen, SourceOfItem(rgCapture.ItemIndex()));
    ChooseFormat(chosen, FormatOfItem(rgFormat.ItemIndex()));
    chosen.FPrefix = TrimText(editPrefix.Text());
    chosen.FPath = TrimText(editPath.Text());
    chosen.FCopyToClipboard = cbCopyToClipboard.Checked();
    chosen.FCopyPath = cbCopyPath.Checked();
    chosen.FCapturePointer = cbCapturePointer.Checked();
    chosen.FHotKey = ChosenHotKey();
    chosen.FNameByDateTime = cbNameByDateTime.Checked();
    chosen.FDelaySeconds = ChosenDelay();
    chosen.FBeep = cbBeep.Checked();
    SaveSettings(settingsFile_, chosen);
  }
  Close();
}

void TfrmMain::OnCommand(int id, int code) {
  switch (id) {
    case idPath:
      if (code == EN_CHANGE) editPathChange();
      break;
    case idBrowse:
      if (code == BN_CLICKED) btnBrowseClick();
      break;
    case idShortcut:
      if (code == BN_CLICKED) btnShortcutClick();
      break;
    case idHotKey:
      if (code == EN_CHANGE) hkHotKeyChange();
      break;
    case idDelay:
      if (code == EN_CHANGE) editDelayChange();
      if (code == EN_KILLFOCUS) editDelayExit();
      break;
    case IDOK:
      btnOKCancelClick(btnOK);
      break;
    case IDCANCEL:
      btnOKCancelClick(btnCancel);
      break;
  }
}

void TfrmMain::OnActivate(bool active) {
  if (!active) {
    HWND focus = GetFocus();
    if (focus && IsChild(Handle(), focus)) lastFocus_ = focus;
    return;
  }
  // First activation: the first tab stop, the selected item of "Capture...".
  HWND target = lastFocus_ && IsWindow(lastFocus_) ? lastFocus_ : GetNextDlgTabItem(Handle(), nullptr, FALSE);
  if (target) SetFocus(target);
}

bool TfrmMain::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) {
  switch (message) {
    case WM_COMMAND:
      OnCommand(LOWORD(wParam), HIWORD(wParam));
      result = 0;
      return true;
    case WM_ACTIVATE:
      OnActivate(LOWORD(wParam) != WA_INACTIVE);
      result = 0;
      return true;
    case DM_GETDEFID:
      // The dialog manager asks which button Enter presses: OK, from any control.
      result = MAKELRESULT(IDOK, DC_HASDEFID);
      return true;
  }
  return TForm::HandleMessage(message, wParam, lParam, result);
}
