#include "winui/controls.h"

#include <commctrl.h>

#include <algorithm>
#include <climits>
#include <optional>

#include "base/errors.h"
#include "base/system_dlls_win32.h"
#include "base/system_error_win32.h"
#include "base/text.h"
#include "winui/number_box.h"

// The common controls serve only the configuration window: bound on first use.
namespace lazy {
namespace {
BOOL InitCommonControlsEx(const INITCOMMONCONTROLSEX* classes) {
  static auto* function =
      RequiredSystemFunction<decltype(::InitCommonControlsEx)>(L"comctl32.dll", "InitCommonControlsEx");
  return function(classes);
}
}  // namespace
}  // namespace lazy

void TControl::Create(HWND parent, const char* windowClass, const std::string& text, DWORD style,
                      const Bounds& bounds, int id, HFONT font, DWORD exStyle) {
  window_ = CreateWindowExW(exStyle, Utf8ToWide(windowClass).c_str(), Utf8ToWide(text).c_str(),
                            WS_CHILD | WS_VISIBLE | style, bounds.left, bounds.top, bounds.width,
                            bounds.height, parent, reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)),
                            reinterpret_cast<HINSTANCE>(GetWindowLongPtrW(parent, GWLP_HINSTANCE)), nullptr);
  if (!window_) ThrowLastError();
  SendMessageW(window_, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
}

std::string TControl::Text() const {
  int length = GetWindowTextLengthW(window_);
  std::wstring text(static_cast<size_t>(length) + 1, L'\0');
  length = GetWindowTextW(window_, &text[0], length + 1);
  text.resize(static_cast<size_t>(length));
  return WideToUtf8(text);
}

void TControl::SetText(const std::string& text) {
  if (Text() != text) SetWindowTextW(window_, Utf8ToWide(text).c_str());
}

Bounds TControl::BoundsInParent() const {
  RECT rect;
  GetWindowRect(window_, &rect);
  MapWindowPoints(nullptr, GetParent(window_), reinterpret_cast<POINT*>(&rect), 2);
  return {rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top};
}

void TControl::FitWidthToText() {
  const std::wstring text = Utf8ToWide(Text());
  RECT needed = {0, 0, 0, 0};
  {
    WindowDC dc(window_, GetDC(window_));
    SelectedObject font(dc.Get(), reinterpret_cast<HGDIOBJ>(SendMessageW(window_, WM_GETFONT, 0, 0)));
    DrawTextW(dc.Get(), text.c_str(), static_cast<int>(text.size()), &needed, DT_CALCRECT | DT_SINGLELINE);
  }
  Bounds bounds = BoundsInParent();
  if (needed.right > bounds.width)
    SetWindowPos(window_, nullptr, 0, 0, needed.right, bounds.height,
                 SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void TCheckBox::Create(HWND parent, const std::string& caption, DWORD style, const Bounds& bounds, int id,
                       HFONT font) {
  TControl::Create(parent, "BUTTON", caption, BS_AUTOCHECKBOX | style, bounds, id, font);
}

bool TCheckBox::Checked() const {
  return SendMessageW(Handle(), BM_GETCHECK, 0, 0) == BST_CHECKED;
}

void TCheckBox::SetChecked(bool checked) {
  SendMessageW(Handle(), BM_SETCHECK, checked ? BST_CHECKED : BST_UNCHECKED, 0);
}

void THotKey::Create(HWND parent, DWORD style, const Bounds& bounds, int id, HFONT font) {
  INITCOMMONCONTROLSEX classes = {sizeof classes, ICC_HOTKEY_CLASS};
  lazy::InitCommonControlsEx(&classes);
  TControl::Create(parent, "msctls_hotkey32", "", style, bounds, id, font, WS_EX_CLIENTEDGE);
}

TShortCut THotKey::HotKey() const {
  return HotKeyToShortCut(Shown());
}

void THotKey::SetHotKey(TShortCut key) {
  const WORD word = ShortCutToHotKey(key);
  if (word != Shown()) SendMessageW(Handle(), HKM_SETHOTKEY, word, 0);
}

WORD THotKey::Shown() const {
  return LOWORD(SendMessageW(Handle(), HKM_GETHOTKEY, 0, 0));
}

void TUpDown::Create(HWND parent, TControl& buddy, int low, int high, int id) {
  INITCOMMONCONTROLSEX classes = {sizeof classes, ICC_UPDOWN_CLASS};
  lazy::InitCommonControlsEx(&classes);
  // Its place and size are the control's own: at the box's right end, as high as the box.
  TControl::Create(parent, "msctls_updown32", "",
                   UDS_SETBUDDYINT | UDS_ALIGNRIGHT | UDS_ARROWKEYS | UDS_NOTHOUSANDS, {0, 0, 0, 0}, id,
                   nullptr);
  buddy_ = &buddy;
  low_ = low;
  high_ = high;
  SendMessageW(Handle(), UDM_SETBUDDY, reinterpret_cast<WPARAM>(buddy.Handle()), 0);
  SendMessageW(Handle(), UDM_SETRANGE32, static_cast<WPARAM>(low), static_cast<LPARAM>(high));
  const size_t digits = std::max(std::to_string(low).size(), std::to_string(high).size());
  SendMessageW(buddy.Handle(), EM_LIMITTEXT, digits, 0);
}

int TUpDown::Position() const {
  return NumberWithin(buddy_->Text(), low_, high_).value_or(low_);
}

void TUpDown::SetPosition(int position) {
  buddy_->SetText(std::to_string(std::clamp(position, low_, high_)));
}

void TUpDown::KeepWithinRange() {
  const std::string text = buddy_->Text();
  const std::optional<int> number = NumberWithin(text, low_, high_);
  if (!number || number == NumberWithin(text, INT_MIN, INT_MAX)) return;
  SetPosition(*number);
  const LPARAM end = GetWindowTextLengthW(buddy_->Handle());
  SendMessageW(buddy_->Handle(), EM_SETSEL, static_cast<WPARAM>(end), end);
}

void TRadioGroup::Create(HWND parent, const std::string& caption, const Bounds& bounds,
                         const std::vector<std::string>& items, int firstId, int textHeight, HFONT font) {
  frame_.Create(parent, "BUTTON", caption, BS_GROUPBOX | WS_GROUP, bounds, firstId - 1, font);
  items_.resize(items.size());
  for (size_t i = 0; i < items.size(); ++i) {
    Bounds item = RadioItemBounds(bounds.width, bounds.height, static_cast<int>(items.size()), textHeight,
                                  static_cast<int>(i));
    item.left += bounds.left;
    item.top += bounds.top;
    // The group's first item starts a group for the dialog manager's arrow keys.
    items_[i].Create(parent, "BUTTON", items[i], BS_AUTORADIOBUTTON | (i == 0 ? WS_GROUP : 0), item,
                     firstId + static_cast<int>(i), font);
  }
}

int TRadioGroup::ItemIndex() const {
  for (size_t i = 0; i < items_.size(); ++i)
    if (SendMessageW(items_[i].Handle(), BM_GETCHECK, 0, 0) == BST_CHECKED) return static_cast<int>(i);
  return -1;
}

void TRadioGroup::SetItemIndex(int index) {
  for (size_t i = 0; i < items_.size(); ++i) {
    bool selected = static_cast<int>(i) == index;
    SendMessageW(items_[i].Handle(), BM_SETCHECK, selected ? BST_CHECKED : BST_UNCHECKED, 0);
    // Tab reaches a radio group at its selected item only.
    LONG_PTR style = GetWindowLongPtrW(items_[i].Handle(), GWL_STYLE);
    SetWindowLongPtrW(items_[i].Handle(), GWL_STYLE, selected ? style | WS_TABSTOP : style & ~WS_TABSTOP);
  }
}

void TToolTip::Create(HWND owner, HWND tool, UINT showDelayMs, UINT hideDelayMs) {
  INITCOMMONCONTROLSEX classes = {sizeof classes, ICC_WIN95_CLASSES};
  lazy::InitCommonControlsEx(&classes);
  HWND window =
      CreateWindowExW(WS_EX_TOPMOST, TOOLTIPS_CLASSW, nullptr, WS_POPUP | TTS_ALWAYSTIP | TTS_NOPREFIX,
                      CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, owner, nullptr,
                      reinterpret_cast<HINSTANCE>(GetWindowLongPtrW(owner, GWLP_HINSTANCE)), nullptr);
  if (!window) ThrowLastError();
  window_.Reset(window);
  owner_ = owner;
  tool_ = tool;
  TOOLINFOW info = {};
  info.cbSize = sizeof info;
  info.uFlags = TTF_IDISHWND | TTF_SUBCLASS;
  info.hwnd = owner;
  info.uId = reinterpret_cast<UINT_PTR>(tool);
  info.lpszText = const_cast<wchar_t*>(L"");
  SendMessageW(window, TTM_ADDTOOLW, 0, reinterpret_cast<LPARAM>(&info));
  SendMessageW(window, TTM_SETDELAYTIME, TTDT_INITIAL, MAKELPARAM(showDelayMs, 0));
  SendMessageW(window, TTM_SETDELAYTIME, TTDT_AUTOPOP, MAKELPARAM(hideDelayMs, 0));
  // Wide enough for a long path on one line.
  SendMessageW(window, TTM_SETMAXTIPWIDTH, 0, 2000);
}

void TToolTip::SetText(const std::string& text) {
  text_ = Utf8ToWide(text);
  TOOLINFOW info = {};
  info.cbSize = sizeof info;
  info.hwnd = owner_;
  info.uId = reinterpret_cast<UINT_PTR>(tool_);
  info.lpszText = const_cast<wchar_t*>(text_.c_str());
  SendMessageW(window_.Get(), TTM_UPDATETIPTEXTW, 0, reinterpret_cast<LPARAM>(&info));
}
