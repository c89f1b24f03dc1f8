#pragma once
// The standard controls the forms use, as thin owners of child windows. Text
// going in and out of them is UTF-8, as everywhere in the program.
#include <windows.h>

#include <string>
#include <vector>

#include "base/handles_win32.h"
#include "base/hot_key.h"
#include "winui/layout.h"

// A child window of one of the system's control classes.
class TControl {
 public:
  TControl() = default;
  void Create(HWND parent, const char* windowClass, const std::string& text, DWORD style,
              const Bounds& bounds, int id, HFONT font, DWORD exStyle = 0);
  HWND Handle() const { return window_; }
  std::string Text() const;
  // Changes the text only when it differs, so change handlers run only then.
  void SetText(const std::string& text);
  Bounds BoundsInParent() const;
  // Widens the control to its text, as a label does that sizes itself.
  void FitWidthToText();

 private:
  HWND window_ = nullptr;  // destroyed with its parent
};

// A check box with its caption beside it.
class TCheckBox : public TControl {
 public:
  void Create(HWND parent, const std::string& caption, DWORD style, const Bounds& bounds, int id, HFONT font);
  bool Checked() const;
  void SetChecked(bool checked);
};

// The system's hot key control: shows a key with its modifiers ("Ctrl + Shift +
// F3") and takes the next one typed into it; 0 shows "None".
class THotKey : public TControl {
 public:
  void Create(HWND parent, DWORD style, const Bounds& bounds, int id, HFONT font);
  // The key shown, as it was typed or set: modifiers waiting for their key too.
  TShortCut HotKey() const;
  // Changes the key only when it differs, as SetText does.
  void SetHotKey(TShortCut key);

 private:
  WORD Shown() const;
};

// The system's up-down control, its arrows at the right end of an edit box that
// shows its number (made with ES_NUMBER, so that only digits are typed): the
// arrows, and Up and Down in the box, step the number within its range, and
// the box takes no more digits than the range's numbers have.
class TUpDown : public TControl {
 public:
  void Create(HWND parent, TControl& buddy, int low, int high, int id);
  // The number the box shows, as the nearest within the range; text that shows
  // no number is the lowest.
  int Position() const;
  // Shows the number, the nearest within the range; changes the box's text only
  // when it differs, as SetText does.
  void SetPosition(int position);
  // A number past an end of the range shows as that end, the caret after it;
  // other text stays as it is while it is typed.
  void KeepWithinRange();

 private:
  TControl* buddy_ = nullptr;  // a control of the same form, living as long
  int low_ = 0;
  int high_ = 0;
};

// Radio buttons in one column inside a captioned frame. Only the selected item
// is a tab stop; no item is selected until ItemIndex is set.
class TRadioGroup {
 public:
  void Create(HWND parent, const std::string& caption, const Bounds& bounds,
              const std::vector<std::string>& items, int firstId, int textHeight, HFONT font);
  int ItemIndex() const;
  void SetItemIndex(int index);
  const TControl& Item(int index) const { return items_[static_cast<size_t>(index)]; }
  const TControl& Frame() const { return frame_; }
  int Count() const { return static_cast<int>(items_.size()); }

 private:
  TControl frame_;
  std::vector<TControl> items_;
};

// One tooltip for one control, shown after the mouse rests on it.
class TToolTip {
 public:
  void Create(HWND owner, HWND tool, UINT showDelayMs, UINT hideDelayMs);
  void SetText(const std::string& text);
  HWND Handle() const { return window_.Get(); }

 private:
  UniqueWindow window_;
  HWND owner_ = nullptr;
  HWND tool_ = nullptr;
  std::wstring text_;  // what the tip shows, kept alive as long as the tip
};
