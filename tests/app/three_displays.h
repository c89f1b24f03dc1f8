#pragma once
// The world of three displays of different sizes, one left of the primary at
// negative coordinates (tests/wine/wine-env.sh ensure-displays, which names
// them in QV_DISPLAYS), each covered by a window of the test's that paints a
// pattern of its own, for reading the built program's files back pixel for
// pixel against what was painted.
#include <gtest/gtest.h>
#include <windows.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "base/rect.h"
#include "tests/app/installation.h"
#include "tests/app/pattern_window.h"
#include "tests/app/program_driver.h"
#include "tests/support/picture_pixels.h"
#include "tests/support/rect_text.h"
#include "tests/support/test_patterns.h"

// The displays the world was made with, the primary first.
inline std::vector<Rect> MadeDisplays() {
  std::vector<Rect> displays;
  const char* text = std::getenv("QV_DISPLAYS");
  std::istringstream items(text ? text : "");
  std::string item;
  int width, height, left, top;
  while (items >> item)
    if (std::sscanf(item.c_str(), "%dx%d@%d,%d", &width, &height, &left, &top) == 4)
      displays.push_back({left, top, left + width, top + height});
  return displays;
}

inline BOOL CALLBACK OnDisplay(HMONITOR, HDC, LPRECT rect, LPARAM list) {
  reinterpret_cast<std::vector<Rect>*>(list)->push_back({rect->left, rect->top, rect->right, rect->bottom});
  return TRUE;
}

inline std::vector<Rect> SystemDisplays() {
  std::vector<Rect> displays;
  EnumDisplayMonitors(nullptr, nullptr, &OnDisplay, reinterpret_cast<LPARAM>(&displays));
  return displays;
}

// Each display's own pattern, from its top-left corner: a pixel out of place
// shows, and so does one of another display.
inline uint32_t Painted(size_t display, int x, int y) {
  static const uint32_t tints[] = {0x800000, 0x008000, 0x000080};
  return FinePattern(x, y) ^ tints[display % 3];
}

// The displays' rectangle in the world's order: the primary, the one to its
// right, the one to its left.
enum Display : size_t { kPrimary, kRight, kLeft };

class ThreeDisplays : public ::testing::Test {
 protected:
  void SetUp() override {
    displays_ = MadeDisplays();
    ASSERT_EQ(displays_.size(), 3u)
        << "QV_DISPLAYS names no three displays: these tests run in the world of "
           "three displays (tests/wine/wine-run.sh --displays, as ctest runs them)";
    std::vector<std::string> seen = RectTexts(SystemDisplays()), made = RectTexts(displays_);
    std::sort(seen.begin(), seen.end());
    std::sort(made.begin(), made.end());
    ASSERT_EQ(seen, made) << "the system's displays are not those the world was made with";
    for (size_t i = 0; i < displays_.size(); ++i) {
      const Rect d = displays_[i];
      painters_.push_back(std::make_unique<PatternWindow>(RECT{d.left, d.top, d.right, d.bottom}, WS_POPUP,
                                                          [i](int x, int y) { return Painted(i, x, y); }));
      painters_.back()->ShowAndSettle();
    }
  }

  const Rect& DisplayRect(Display display) const { return displays_[display]; }

  // The rectangle that holds every display.
  Rect Outline() const {
    Rect outline = displays_[0];
    for (const Rect& d : displays_)
      outline = {std::min(outline.left, d.left), std::min(outline.top, d.top),
                 std::max(outline.right, d.right), std::max(outline.bottom, d.bottom)};
    return outline;
  }

  // What the screen shows at (x, y): a display's pattern, black where none is.
  uint32_t ScreenAt(int x, int y) const {
    for (size_t i = 0; i < displays_.size(); ++i) {
      const Rect& d = displays_[i];
      if (x >= d.left && x < d.right && y >= d.top && y < d.bottom) return Painted(i, x - d.left, y - d.top);
    }
    return 0;
  }

  // Runs the program silently to its end, which shows nothing and exits with 0,
  // and reads back the one picture it wrote.
  PicturePixels SilentPicture(const Installation& installation, Format format) {
    ProgramRun run(installation, "/s");
    EXPECT_TRUE(run.WaitForExit()) << "still running";
    EXPECT_EQ(run.ExitCode(), 0u);
    EXPECT_TRUE(run.Seen().empty()) << "visible:" << Describe(run.Seen());
    const std::vector<std::string> pictures = installation.Pictures();
    const std::string name = std::string("Screen000") + Extension(format);
    if (pictures != std::vector<std::string>{name}) {
      ADD_FAILURE() << "pictures written: " << pictures.size();
      return PicturePixels();
    }
    return PicturePixelsOf(installation.Output() + name, format);
  }

 private:
  std::vector<Rect> displays_;
  std::vector<std::unique_ptr<PatternWindow>> painters_;
};
