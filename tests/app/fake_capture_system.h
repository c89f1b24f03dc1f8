#pragma once
// The whole window system of a capture faked, every part recording into the
// desktop's calls.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "app/capture_and_save.h"
#include "app/capture_clock.h"
#include "app/user_feedback.h"
#include "pictures/bmp_writer.h"
#include "region/region_chooser.h"
#include "tests/clipboard/fake_clipboard.h"
#include "tests/hdr/fake_hdr_screen.h"
#include "tests/screen_copy/fake_desktop.h"
#include "tests/screen_copy/fake_pointer.h"
#include "tests/support/picture_pixels.h"
#include "tests/support/rect_text.h"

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

// The user on the region's overlay: takes the rectangle the test sets, or
// cancels, and records what the overlay was given, the picture's pixels as
// they were then.
class FakeChooser : public RegionChooser {
 public:
  explicit FakeChooser(Calls& calls) : calls_(calls) {}

  std::optional<Rect> choice;  // nothing: cancelled

  struct Shown {
    PicturePixels picture;
    Rect area;
    std::vector<Rect> displays;
    std::vector<Rect> windows;
  };
  std::vector<Shown> shown;

  void Prepare(const Rect& area) override { calls_.push_back("prepare " + RectText(area)); }
  std::optional<Rect> Choose(const RegionScene& scene) override {
    calls_.push_back("choose");
    std::vector<uint8_t> dib(kBmpInfoHeaderSize);
    PutBmpInfoHeader(scene.picture, dib.data());
    dib.insert(dib.end(), scene.picture.Storage(), scene.picture.Storage() + scene.picture.StorageSize());
    shown.push_back({ReadDib(dib.data(), dib.size()), scene.area, scene.displays, scene.windows});
    return choice;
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
  FakeChooser chooser{desktop.calls};

  CaptureSystem Parts() { return {screen, windows, pointer, feedback, clipboard, clock, hdr, chooser}; }
  Calls& calls() { return desktop.calls; }
};
