#pragma once
// Displays with HDR on as a Windows of the test's choice has them, each step
// of the way to a display's frame recorded (opened and released) and able to
// fail on its own. The frames hold half floats the test can find again in the
// picture once mapped (HdrColour).
#include <cmath>
#include <cstdint>
#include <map>
#include <memory>
#include <new>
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

  // Where the way to a frame fails, for every display.
  enum class Step { None, Duplicate, Frame, FrameWithoutImage, Pixels, NoRoomForPixels, OtherSize };
  Step fails = Step::None;
  uintptr_t failing = 0;  // the display it fails for (its monitor); 0: every one
  bool rotated = false;
  // Frames that bring no picture before the first that does.
  int framesWithoutImage = 0;

  std::vector<HdrDisplay> HdrDisplays() override {
    if (listFails) throw std::bad_alloc();
    std::vector<HdrDisplay> list;
    for (size_t i = 0; i < displays.size(); ++i)
      list.push_back({displays[i].place, displays[i].whiteLevel, static_cast<uintptr_t>(i + 1)});
    return list;
  }

  std::unique_ptr<HdrDuplication> Duplicate(const HdrDisplay& display) override {
    calls_.push_back("duplicate " + Name(display));
    if (Fails(Step::Duplicate, display)) return nullptr;
    return std::make_unique<Duplication>(*this, display);
  }

  static std::string Name(const HdrDisplay& display) { return "display " + std::to_string(display.monitor); }

  bool Fails(Step step, const HdrDisplay& display) const {
    return fails == step && (failing == 0 || failing == display.monitor);
  }

 private:
  class Pixels : public HdrPixels {
   public:
    Pixels(Calls& calls, const HdrDisplay& display, bool otherSize) : calls_(calls) {
      const Rect& p = display.place;
      width_ = p.right - p.left + (otherSize ? 1 : 0);
      height_ = p.bottom - p.top;
      pitch_ = size_t{8} * width_ + 16;  // rows padded, as a GPU's may be
      bytes_.assign(pitch_ * height_, 0xEE);
      for (int32_t y = 0; y < height_; ++y)
        for (int32_t x = 0; x < width_; ++x) {
          const HdrSample sample = HdrPixelAt(p.left + x, p.top + y, display.sdrWhiteLevel);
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

  class Frame : public HdrFrame {
   public:
    Frame(FakeHdrScreen& screen, const HdrDisplay& display, bool image)
        : screen_(screen), display_(display), image_(image) {}
    ~Frame() override { screen_.calls_.push_back("release frame"); }
    bool HasImage() const override { return image_; }
    std::unique_ptr<HdrPixels> Pixels() override {
      if (screen_.Fails(Step::Pixels, display_)) {
        screen_.calls_.push_back("no pixels");
        return nullptr;
      }
      if (screen_.Fails(Step::NoRoomForPixels, display_)) throw std::bad_alloc();
      return std::make_unique<FakeHdrScreen::Pixels>(screen_.calls_, display_,
                                                     screen_.Fails(Step::OtherSize, display_));
    }

   private:
    FakeHdrScreen& screen_;
    HdrDisplay display_;
    bool image_;
  };

  class Duplication : public HdrDuplication {
   public:
    Duplication(FakeHdrScreen& screen, const HdrDisplay& display)
        : screen_(screen), display_(display), withoutImage_(screen.framesWithoutImage) {}
    ~Duplication() override { screen_.calls_.push_back("release duplication"); }
    bool Rotated() const override { return screen_.rotated; }
    std::unique_ptr<HdrFrame> NextFrame(uint32_t waitMs) override {
      screen_.calls_.push_back("frame within " + std::to_string(waitMs) + " ms");
      if (screen_.Fails(Step::Frame, display_)) return nullptr;
      const bool image = !screen_.Fails(Step::FrameWithoutImage, display_) && withoutImage_-- <= 0;
      return std::make_unique<Frame>(screen_, display_, image);
    }

   private:
    FakeHdrScreen& screen_;
    HdrDisplay display_;
    int withoutImage_;
  };

  Calls& calls_;
};
