#include "winui/form.h"

#include "base/errors.h"
#include "base/system_error_win32.h"
#include "base/text.h"
#include "winui/application.h"

namespace {
// As a dialog moves the focus by keyboard: an edit box entered so has its whole
// text selected.
void FocusFromKeyboard(HWND control) {
  if (!control) return;
  if (SendMessageW(control, WM_GETDLGCODE, 0, 0) & DLGC_HASSETSEL) SendMessageW(control, EM_SETSEL, 0, -1);
  SetFocus(control);
}

// The window's size for a client area of this size in the design's frame.
SIZE FrameSize(const FormDesign& design, int clientWidth, int clientHeight) {
  RECT frame = {0, 0, clientWidth, clientHeight};
  AdjustWindowRectEx(&frame, design.style, FALSE, design.exStyle);
  return {frame.right - frame.left, frame.bottom - frame.top};
}
}  // namespace

HWND TForm::Handle() {
  if (!HandleAllocated()) CreateHandle();
  return Window();
}

void TForm::CreateHandle() {
  FormDesign style = Design();
  const SIZE frame = FrameSize(style, style.clientWidth, style.clientHeight);
  CreateWindowOf(application_.FormClass(style.className), style.exStyle, style.caption, style.style,
                 CW_USEDEFAULT, CW_USEDEFAULT, frame.cx, frame.cy, application_.Handle());
}

void TForm::SetClientSize(int width, int height) {
  const SIZE frame = FrameSize(Design(), width, height);
  SetWindowPos(Handle(), nullptr, 0, 0, frame.cx, frame.cy, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void TForm::Show() {
  // Controls are made when first needed: a run that shows nothing never pays for them.
  if (!controlsCreated_) {
    controlsCreated_ = true;
    CreateControls();
  }
  // Taskbar button first, then the contents, then the window itself.
  ShowWindow(application_.Handle(), SW_SHOWNOACTIVATE);
  FormShow();
  ShowWindow(Handle(), SW_SHOWNORMAL);
  SetForegroundWindow(Handle());
}

void TForm::Close() {
  ShowWindow(Handle(), SW_HIDE);
  application_.FormVisibilityChanged();
  if (application_.MainForm() == this) application_.Terminate();
}

bool TForm::Visible() const {
  return HandleAllocated() && IsWindowVisible(Window());
}

void TForm::GreySystemMenu(HMENU menu) {
  // A fixed frame without minimise and maximise boxes offers neither in its menu.
  LONG_PTR style = GetWindowLongPtrW(Handle(), GWL_STYLE);
  auto grey = [menu](UINT command, bool off) {
    EnableMenuItem(menu, command, MF_BYCOMMAND | (off ? MF_GRAYED : MF_ENABLED));
  };
  grey(SC_MINIMIZE, !(style & WS_MINIMIZEBOX));
  grey(SC_MAXIMIZE, !(style & WS_MAXIMIZEBOX));
  grey(SC_SIZE, !(style & WS_THICKFRAME));
  grey(SC_RESTORE, !IsIconic(Handle()) && !IsZoomed(Handle()));
}

bool TForm::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) {
  switch (message) {
    case WM_CLOSE:
      Close();
      result = 0;
      return true;
    case WM_INITMENUPOPUP:
      if (HIWORD(lParam)) GreySystemMenu(reinterpret_cast<HMENU>(wParam));
      return false;  // the system still fills in the rest
    case WM_NEXTDLGCTL:
      // The dialog manager sends this for a label's accelerator; only a dialog's
      // own window procedure would answer it, and a form is no dialog.
      FocusFromKeyboard(LOWORD(lParam) ? reinterpret_cast<HWND>(wParam)
                                       : GetNextDlgTabItem(Handle(), GetFocus(), wParam != 0));
      result = 0;
      return true;
    case WM_CTLCOLORSTATIC:
    case WM_CTLCOLORBTN:
      // Labels, frames, buttons and read-only edits on the dialog face colour.
      SetBkColor(reinterpret_cast<HDC>(wParam), GetSysColor(COLOR_BTNFACE));
      result = reinterpret_cast<LRESULT>(GetSysColorBrush(COLOR_BTNFACE));
      return true;
  }
  return false;
}

void TForm::ReportException() noexcept {
  application_.HandleException();
}
