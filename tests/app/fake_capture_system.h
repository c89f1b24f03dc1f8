#pragma once
// The whole window system of a capture faked, every part recording into the
// desktop's calls.
#include <cstdint>
#include <functional>
#include <string>

#include "app/capture_and_save.h"
#include "screen_copy/capture_clock.h"
#include "screen_copy/user_feedback.h"
#include "tests/clipboard/fake_clipboard.h"
#include "tests/hdr/fake_hdr_screen.h"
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

// A clock at a fixed local time, on a day that has no end: each wait moves it
// on by its whole seconds and first lets the test change the desktop, as the
// user does during a delay.
class FakeClock : public CaptureClock {
 public:
  explicit FakeClock(Calls& calls) : calls_(calls) {}

  LocalTime now = {2026, 12, 16, 14, 3, 27};
  std::function<void()> duringWait;

  LocalTime Now() override { return now; }
  void Wait(uint32_t milliseconds) override {
    calls_.push_back("wait " + std::to_string(milliseconds) + " ms");
    if (duringWait) duringWait();
    const int seconds =
        now.hour * 3600 + now.minute * 60 + now.second + static_cast<int>(milliseconds / 1000);
    now.hour = seconds / 3600;
    now.minute = seconds / 60 % 60;
    now.second = seconds % 60;
  }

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
  FakeClock clock{desktop.calls};
  FakeHdrScreen hdr{desktop.calls};

  CaptureSystem Parts() { return {screen, windows, pointer, feedback, clipboard, clock, hdr}; }
  Calls& calls() { return desktop.calls; }
};
