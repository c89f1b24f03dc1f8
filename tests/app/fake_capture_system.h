#pragma once
// The whole window system of a capture faked, every part recording into the
// desktop's calls.
#include <string>

#include "app/capture_and_save.h"
#include "screen_copy/user_feedback.h"
#include "tests/clipboard/fake_clipboard.h"
#include "tests/screen_copy/fake_desktop.h"
#include "tests/screen_copy/fake_pointer.h"

class FakeFeedback : public UserFeedback {
 public:
  explicit FakeFeedback(Calls& calls) : calls_(calls) {}
  void ShowBusyCursor() override { calls_.push_back("busy cursor"); }
  void ShowDefaultCursor() override { calls_.push_back("default cursor"); }
  void Beep() override { calls_.push_back("beep"); }

 private:
  Calls& calls_;
};

struct FakeCaptureSystem {
  FakeDesktop desktop;
  FakeScreen screen{desktop};
  FakeWindows windows{desktop};
  FakePointer pointer{desktop.calls};
  FakeFeedback feedback{desktop.calls};
  FakeClipboard clipboard{&desktop.calls};

  CaptureSystem Parts() { return {screen, windows, pointer, feedback, clipboard}; }
  Calls& calls() { return desktop.calls; }
};
