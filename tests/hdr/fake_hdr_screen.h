#pragma once
// Displays with HDR on as a Windows of the test's choice has them, each step
// of the way to a display's frame recorded (opened and released) and able to
// fail on its own, the frames coming as the test scripts them on a clock of
// the fake's own, which each wait moves on. The frames hold half floats the
// test can find again in the picture once mapped (HdrColour), in the
// display's own orientation when it is turned.
#include <cmath>
#include <cstdint>
#include <map>
#include <memory>
#include <new>
#include <stdexcept>
#include <string>
#include <vector>

#include "hdr/hdr_screen.h"

// A positive normal value as the half float nearest it (its bits).
inline uint16_t HalfOf(double value) {
  int exponent = 0;
  const double mantissa =
      std::frexp(value, &exponent);  // value = mantissa * 2^exponent, mantissa in [0.5, 1)
  int biased = exponent - 1 + 15;
  int fraction = static_cast<int>(std::lround((mantissa * 2 - 1) * 1024));
  if (fraction == 1024) {
    fraction = 0;
    ++biased;
  }
  return static_cast<uint16_t>(biased << 10 | fraction);
}

// What a display with HDR on shows at (x, y) of the screen, as red, green and
// blue half floats for a display whose SDR white level is whiteLevel: red and
// green from half to nearly all of standard white, by place; blue a highlight
// three times as bright. Mapped, never black, never a ScreenColour (whose red
// is 0x40) and never the pointer's blue.
struct HdrSample {
  uint16_t red, green, blue;
};
inline HdrSample HdrPixelAt(int32_t x, int32_t y, uint32_t whiteLevel) {
  const double white = whiteLevel / 1000.0;
  const uint32_t column = static_cast<uint32_t>(x + 100) & 255, row = static_cast<uint32_t>(y + 100) & 255;
  return {HalfOf(white * (0.5 + column / 512.0)), HalfOf(white * (0.5 + row / 512.0)), HalfOf(white * 3)};
}

// The same mapped as a standard display shows it, as 0x00RRGGBB.
inline uint32_t HdrColour(int32_t x, int32_t y, uint32_t whiteLevel) {
  static std::map<uint32_t, std::unique_ptr<HdrToSdr>> mappings;  // one table for each level
  std::unique_ptr<HdrToSdr>& made = mappings[whiteLevel];
  if (!made) made = std::make_unique<HdrToSdr>(whiteLevel);
  const HdrSample sample = HdrPixelAt(x, y, whiteLevel);
  uint8_t pixel[8], bgr[3];
  int at = 0;
  for (uint16_t half : {sample.red, sample.green, sample.blue, HalfOf(1.0)}) {
    pixel[at++] = static_cast<uint8_t>(half);
    pixel[at++] = static_cast<uint8_t>(half >> 8);
  }
  made->MapRow(pixel, 1, bgr);
  return uint32_t{bgr[2]} << 16 | uint32_t{bgr[1]} << 8 | bgr[0];
}

// Every step taken, in order (the same as the fake desktop's).
using Calls = std::vector<std::string>;

class FakeHdrScreen : public HdrScreen {
 public:
  explicit FakeHdrScreen(Calls& calls) : calls_(calls) {}

  struct Display {
    Rect place;
    uint32_t whiteLevel = 2500;
  };
  std::vector<Display> displays;  // with HDR on
  bool listFails = false;         // the displays cannot be read (no room)

  // What a display's frames bring, one after another: a picture of the
  // desktop, only a moved pointer, a picture of nothing but zeros, or the
  // duplication lost. The first is there as the duplication starts, each
  // next one frameEveryMs after the one before; once they have run out, none
  // comes.
  enum class Next { Image, PointerOnly, AllZero, Lost };
  std::vector<Next> frames = {Next::Image};
  std::map<uintptr_t, std::vector<Next>> framesOf;  // for one display (its monitor), instead
  uint32_t frameEveryMs = 0;
  uint64_t now = 5000;  // the fake's clock, in milliseconds

  // Where the way to a frame fails, for every display: no duplication, no
  // pixels (a frame not in half floats), no room for them, a frame of another
  // size, or something no C++ error throws.
  enum class Step { None, Duplicate, Pixels, NoRoomForPixels, OtherSize, Throws };
  Step fails = Step::None;
  uintptr_t failing = 0;  // the display it fails for (its monitor); 0: every one
  Turn turned = Turn::None;

  std::vector<HdrDisplay> HdrDisplays() override {
    if (listFails) throw std::bad_alloc();
    std::vector<HdrDisplay> list;
    for (size_t i = 0; i < displays.size(); ++i)
      list.push_back({displays[i].place, displays[i].whiteLevel, static_cast<uintptr_t>(i + 1)});
    return list;
  }

  HdrStep<HdrDuplication> Duplicate(const HdrDisplay& display) override {
    calls_.push_back("duplicate " + Name(display));
    if (Fails(Step::Duplicate, display)) return {nullptr, {"DuplicateOutput1", -2005270524}};
    return {std::make_unique<Duplication>(*this, display), {}};
  }

  uint64_t Milliseconds() override { return now; }

  static std::string Name(const HdrDisplay& display) { return "display " + std::to_string(display.monitor); }

  bool Fails(Step step, const HdrDisplay& display) const {
    return fails == step && (failing == 0 || failing == display.monitor);
  }

 private:
  class Pixels : public HdrPixels {
   public:
    // The display's desktop in its own orientation: turned a quarter, the
    // frame's (x, y) shows the desktop's (width - 1 - y, x).
    Pixels(Calls& calls, const HdrDisplay& display, Turn turned, bool otherSize, bool zeros) : calls_(calls) {
      const Rect& p = display.place;
      const int32_t w = p.right - p.left, h = p.bottom - p.top;
      const bool sideways = turned == Turn::Quarter || turned == Turn::ThreeQuarters;
      width_ = (sideways ? h : w) + (otherSize ? 1 : 0);
      height_ = sideways ? w : h;
      pitch_ = size_t{8} * width_ + 16;  // rows padded, as a GPU's may be
      bytes_.assign(pitch_ * height_, zeros ? 0x00 : 0xEE);
      for (int32_t y = 0; y < height_ && !zeros; ++y)
        for (int32_t x = 0; x < width_; ++x) {
          int32_t ux = x, uy = y;  // on the desktop, from the display's corner
          if (turned == Turn::Quarter) ux = w - 1 - y, uy = x;
          if (turned == Turn::Half) ux = w - 1 - x, uy = h - 1 - y;
          if (turned == Turn::ThreeQuarters) ux = y, uy = h - 1 - x;
          const HdrSample sample = HdrPixelAt(p.left + ux, p.top + uy, display.sdrWhiteLevel);
          uint8_t* at = &bytes_[pitch_ * y + size_t{8} * x];
          for (uint16_t half : {sample.red, sample.green, sample.blue, HalfOf(1.0)}) {
            *at++ = static_cast<uint8_t>(half);
            *at++ = static_cast<uint8_t>(half >> 8);
          }
        }
      calls_.push_back("pixels");
    }
    ~Pixels() override { calls_.push_back("release pixels"); }
    HalfFloatFrame Frame() const override { return {bytes_.data(), pitch_, width_, height_}; }

   private:
    Calls& calls_;
    std::vector<uint8_t> bytes_;
    size_t pitch_ = 0;
    int32_t width_ = 0, height_ = 0;
  };

  // A frame that counts itself held (in `held`) while it lives.
  class Frame : public HdrFrame {
   public:
    Frame(FakeHdrScreen& screen, const HdrDisplay& display, Next next, int& held)
        : screen_(screen), display_(display), next_(next), held_(held) {
      ++held_;
    }
    ~Frame() override {
      --held_;
      screen_.calls_.push_back("release frame");
    }
    bool HasImage() const override { return next_ != Next::PointerOnly; }
    HdrStep<HdrPixels> Pixels() override {
      if (screen_.Fails(Step::Pixels, display_)) {
        screen_.calls_.push_back("no pixels");
        return {nullptr, {"a frame not in half floats", 0}};
      }
      if (screen_.Fails(Step::NoRoomForPixels, display_)) throw std::bad_alloc();
      if (screen_.Fails(Step::Throws, display_)) throw 42;
      return {std::make_unique<FakeHdrScreen::Pixels>(screen_.calls_, display_, screen_.turned,
                                                      screen_.Fails(Step::OtherSize, display_),
                                                      next_ == Next::AllZero),
              {}};
    }

   private:
    FakeHdrScreen& screen_;
    HdrDisplay display_;
    Next next_;
    int& held_;
  };

  class Duplication : public HdrDuplication {
   public:
    Duplication(FakeHdrScreen& screen, const HdrDisplay& display)
        : screen_(screen), display_(display), started_(screen.now) {
      const auto own = screen.framesOf.find(display.monitor);
      script_ = own != screen.framesOf.end() ? own->second : screen.frames;
    }
    ~Duplication() override { screen_.calls_.push_back("release duplication"); }
    Turn Turned() const override { return screen_.turned; }
    HdrStep<HdrFrame> NextFrame(uint32_t waitMs) override {
      screen_.calls_.push_back("frame within " + std::to_string(waitMs) + " ms");
      if (held_ > 0) screen_.calls_.push_back("asked for while a frame is held");
      const uint64_t comes = started_ + uint64_t{screen_.frameEveryMs} * taken_;
      if (taken_ >= script_.size() || comes > screen_.now + waitMs) {
        screen_.now += waitMs;
        return {nullptr, {"AcquireNextFrame", -2005270489}};  // DXGI_ERROR_WAIT_TIMEOUT
      }
      if (comes > screen_.now) screen_.now = comes;
      if (script_[taken_++] == Next::Lost)
        return {nullptr, {"AcquireNextFrame", -2005270490}};  // ACCESS_LOST
      return {std::make_unique<Frame>(screen_, display_, script_[taken_ - 1], held_), {}};
    }

   private:
    FakeHdrScreen& screen_;
    HdrDisplay display_;
    uint64_t started_;
    std::vector<Next> script_;
    size_t taken_ = 0;
    int held_ = 0;
  };

  Calls& calls_;
};
