// The time from starting "quarvelin.exe /s /region" to the overlay's first
// complete paint, against the bare all-screens capture (bare_capture.exe,
// whole process) in the same loop. The screen shows a known pattern; the
// overlay counts as painted once the screen shows that pattern dimmed at
// places across every display. Esc then ends the run. Where the program does
// not show the overlay for /region, it says "not available".
//   overlay_start_bench QUARVELIN_EXE BARE_CAPTURE_EXE SCRATCH_DIR [ROUNDS]
#include <windows.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "base/handles_win32.h"
#include "bench/silent_run_clock.h"
#include "region/overlay_picture.h"
#include "tests/app/pattern_window.h"
#include "tests/app/process_child.h"
#include "tests/support/screen_pixels.h"
#include "tests/support/send_input.h"
#include "tests/support/test_patterns.h"

namespace {

constexpr DWORD kOverlayTimeoutMs = 15000;
constexpr int kProbe = 8;  // pixels across each place looked at

std::wstring Widen(const std::string& ascii) {
  return std::wstring(ascii.begin(), ascii.end());
}

uint32_t DimmedColour(uint32_t c) {
  return static_cast<uint32_t>(Dimmed(c >> 16 & 255)) << 16 |
         static_cast<uint32_t>(Dimmed(c >> 8 & 255)) << 8 | Dimmed(c & 255);
}

// The places looked at: on each display, away from its top-left corner, where
// the pointer and the magnifier are put.
class DimmedProbe {
 public:
  explicit DimmedProbe(const Rect& area) : area_(area), screen_(nullptr, GetDC(nullptr)) {
    for (const Rect& d : DisplayRects())
      for (int i = 1; i <= 3; ++i)
        places_.push_back({d.left + (d.right - d.left) * i / 4, d.top + (d.bottom - d.top) * (4 - i) / 4});
    BITMAPINFO info = {};
    info.bmiHeader = {sizeof info.bmiHeader, kProbe, -kProbe, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
    void* bits = nullptr;
    bitmap_.Reset(CreateDIBSection(screen_.Get(), &info, DIB_RGB_COLORS, &bits, nullptr, 0));
    bits_ = static_cast<const uint32_t*>(bits);
    memory_.Reset(CreateCompatibleDC(screen_.Get()));
  }
  // Whether every place shows the pattern dimmed.
  bool Dimmed() const {
    const SelectedObject selected(memory_.Get(), bitmap_.Get());
    for (const Point& p : places_) {
      BitBlt(memory_.Get(), 0, 0, kProbe, kProbe, screen_.Get(), p.x, p.y, SRCCOPY);
      GdiFlush();
      for (int y = 0; y < kProbe; ++y)
        for (int x = 0; x < kProbe; ++x)
          if ((bits_[y * kProbe + x] & 0xFFFFFF) !=
              DimmedColour(FinePattern(p.x + x - area_.left, p.y + y - area_.top)))
            return false;
    }
    return true;
  }

 private:
  Rect area_;
  std::vector<Point> places_;
  WindowDC screen_;
  UniqueBitmap bitmap_;
  UniqueMemoryDC memory_;
  const uint32_t* bits_ = nullptr;
};

// Keeps the pattern window painted while it waits.
void HandleMessagesFor(DWORD ms) {
  const DWORD start = GetTickCount();
  for (;;) {
    MSG message;
    while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) DispatchMessageW(&message);
    const DWORD elapsed = GetTickCount() - start;
    if (elapsed >= ms) return;
    MsgWaitForMultipleObjectsEx(0, nullptr, ms - elapsed, QS_ALLINPUT, 0);
  }
}

// Milliseconds from the start to the dimmed picture on the screen, or a
// negative value (and why) when the program did not show it.
double TimeToOverlay(const std::string& command, const DimmedProbe& probe, std::string& why) {
  Stopwatch clock;
  ChildProcess child = ChildProcess::StartSuspended(Widen(command));
  child.Resume();
  double ms = -1;
  while (clock.Milliseconds() < kOverlayTimeoutMs) {
    if (probe.Dimmed()) {
      ms = clock.Milliseconds();
      break;
    }
    if (!child.Running()) {
      why = "the program ended without showing the overlay (exit status " + std::to_string(child.ExitCode()) +
            ")";
      return -1;
    }
    MSG message;
    while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) DispatchMessageW(&message);
  }
  if (ms < 0) why = "no overlay within " + std::to_string(kOverlayTimeoutMs / 1000) + " s";
  PressKey(VK_ESCAPE);
  if (!child.WaitForExit(10000)) {
    if (ms >= 0) why = "the overlay did not end on Esc";
    return -1;
  }
  return ms;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 4) {
    std::fprintf(stderr, "usage: overlay_start_bench QUARVELIN_EXE BARE_CAPTURE_EXE SCRATCH_DIR [ROUNDS]\n");
    return 2;
  }
  const std::string exe = argv[1], bare = argv[2];
  std::string scratch = argv[3];
  if (scratch.back() != '\\') scratch += '\\';
  const int rounds = argc > 4 ? std::atoi(argv[4]) : 15;

  // A copy of the program with settings of its own, all screens, the clipboard
  // and the pointer left out.
  const std::string dir = scratch + "region\\";
  CreateDirectoryA(dir.c_str(), nullptr);
  CreateDirectoryA((dir + "out\\").c_str(), nullptr);
  const std::string copy = dir + "quarvelin.exe", ini = dir + "quarvelin.ini";
  if (!CopyFileA(exe.c_str(), copy.c_str(), FALSE)) {
    std::fprintf(stderr, "cannot copy %s\n", exe.c_str());
    return 1;
  }
  WritePrivateProfileStringA("Quarvelin", "CaptureScreen", "1", ini.c_str());
  WritePrivateProfileStringA("Quarvelin", "CaptureAllScreens", "1", ini.c_str());
  WritePrivateProfileStringA("Quarvelin", "Path", (dir + "out\\").c_str(), ini.c_str());

  const Rect area = VirtualScreenRect();
  PatternWindow pattern({area.left, area.top, area.right, area.bottom}, WS_POPUP,
                        [&](int x, int y) { return FinePattern(x, y); });
  pattern.ShowAndSettle();
  const DimmedProbe probe(area);
  const std::string region = "\"" + copy + "\" /s /region";
  const std::string bareCommand = "\"" + bare + "\" jpg \"" + scratch + "bare.jpg\" allscreens";

  std::vector<double> overlay, capture;
  for (int round = 0; round <= rounds; ++round) {  // round 0 warms up
    SetCursorPos(area.left + 10, area.top + 10);
    HandleMessagesFor(100);
    std::string why;
    const double ms = TimeToOverlay(region, probe, why);
    if (ms < 0) {
      std::printf(
          "start to the overlay's first complete paint (quarvelin.exe /s /region): not available: %s\n",
          why.c_str());
      return 0;
    }
    HandleMessagesFor(100);
    Stopwatch clock;
    ChildProcess child = ChildProcess::StartSuspended(Widen(bareCommand));
    child.Resume();
    child.WaitForExit(60000);
    const double bareMs = clock.Milliseconds();
    if (round > 0) overlay.push_back(ms), capture.push_back(bareMs);
  }
  const double o = Median(overlay), b = Median(capture);
  std::printf(
      "start to the overlay's first complete paint, %dx%d, medians of %d rounds: quarvelin.exe /s /region "
      "%.2f ms, the bare all-screens capture (bare_capture.exe jpg, whole process) %.2f ms: ratio %.2f "
      "(goal <= 1.3)\n",
      area.right - area.left, area.bottom - area.top, rounds, o, b, o / b);
  return 0;
}
