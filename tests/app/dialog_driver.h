#pragma once
// Drives the configuration window inside the test process as a user would: the
// window is built and shown as the program does it, real keyboard and mouse
// input goes through the system's input queue, and the program's own loop
// handles it. Modal boxes are answered from a second thread, with a timeout.
#include <windows.h>

#include <atomic>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "app/fMain.h"
#include "base/com_apartment_win32.h"
#include "tests/support/send_input.h"
#include "tests/support/test_files.h"
#include "winui/application.h"

// Printable ASCII text, key by key.
void TypeText(const std::string& text);
// A left click at the centre of the window, or at a point of the screen.
void Click(HWND window);
void ClickAt(POINT screen);

// The configuration window of one run, with settings kept at settingsFile.
class DialogSession {
 public:
  // pixelsPerInch 0: the screen's.
  explicit DialogSession(const std::string& settingsFile, int pixelsPerInch = 0);
  ~DialogSession();
  DialogSession(const DialogSession&) = delete;
  DialogSession& operator=(const DialogSession&) = delete;

  // Shows the window; true once it is the foreground window with the focus inside.
  bool Show();
  // Runs the program's loop until the condition holds; false after the timeout.
  bool PumpUntil(const std::function<bool()>& condition, DWORD timeoutMs = 3000);
  // Runs the program's loop until no message is waiting.
  void Settle();
  // A key through the loop; the effects of it are handled on return.
  void Press(WORD virtualKey, unsigned modifiers = 0);
  void Type(const std::string& text);
  // Tab until the focus is on the control; false when it never gets there.
  bool TabTo(HWND control);

  // The name of a window of the form as in the layout, for messages.
  std::string NameOf(HWND window);
  std::string FocusName() { return NameOf(GetFocus()); }

  ComApartment com;
  TApplication application;
  TfrmMain form;
};

// A configuration run whose settings file goes into a folder of its own.
struct ScratchDialog {
  TempDir dir;
  const std::string ini = dir / "Quarvelin.ini";
  DialogSession session{ini};
  TfrmMain& form = session.form;
};

// What a second thread saw of a modal box (#32770) of the program.
struct ModalBox {
  HWND window = nullptr;
  std::wstring caption;
  HWND owner = nullptr;
  bool ownerFormEnabled = true;  // the main form, while the box was up
  std::vector<std::wstring> staticTexts;
  std::wstring messageText;  // the message box's text, control 0xFFFF
};

// Waits on a thread of its own for a visible #32770 box of the given thread,
// records it, runs the answer on it (posting a command, say) and, should the
// box still be up a while later, cancels it: a modal loop under test never
// hangs the run.
class ModalBoxWatcher {
 public:
  using Answer = std::function<void(HWND box)>;
  ModalBoxWatcher(DWORD uiThread, HWND mainForm, Answer answer, DWORD timeoutMs = 10000);
  ~ModalBoxWatcher();
  ModalBoxWatcher(const ModalBoxWatcher&) = delete;
  ModalBoxWatcher& operator=(const ModalBoxWatcher&) = delete;

  // The box has closed, or none came before the timeout.
  bool Finished() const { return finished_; }
  // Valid once Finished; window is null when no box came.
  const ModalBox& Seen() const { return seen_; }
  // The box was still up after the answer and had to be cancelled.
  bool Rescued() const { return rescued_; }

 private:
  void Watch(DWORD uiThread, HWND mainForm, const Answer& answer, DWORD timeoutMs);

  ModalBox seen_;
  std::atomic<bool> finished_{false};
  std::atomic<bool> rescued_{false};
  std::thread thread_;
};

// Answers for ModalBoxWatcher: press a button of the box by its command id.
void PressBoxButton(HWND box, int id);

// The hint of the path box, as its tooltip holds it.
std::string PathHint(TfrmMain& form);
// The word the hot key control holds, as the control gives it: the key in the
// low byte, the HOTKEYF_ flags in the high one.
WORD HotKeyShown(TfrmMain& form);
// The directory of the running test program, with its trailing backslash.
std::string ExecutableDirectory();
// Whether the edit box has its whole text selected.
bool WholeTextSelected(HWND edit);
