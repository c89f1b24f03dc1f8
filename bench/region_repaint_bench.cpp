// The overlay's repaint after one pointer move while a large selection is
// being dragged, against a plain BitBlt of the whole screen to the same window
// in the same run: what a window that repainted everything would pay at the
// least. Run on the screen to be measured (scripts/bench-silent-run.sh gives it
// a 3840x2160 one).
//   region_repaint_bench [ROUNDS]
#include <windows.h>

#include <cstdio>
#include <cstdlib>
#include <vector>

#include "base/dpi_awareness_win32.h"
#include "base/handles_win32.h"
#include "bench/silent_run_clock.h"
#include "region/overlay_window_win32.h"
#include "region/region_overlay_win32.h"
#include "tests/support/test_patterns.h"
#include "winui/base_window.h"

namespace {

void HandleWaiting() {
  MSG message;
  while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) DispatchMessageW(&message);
}

LPARAM ClientPoint(int x, int y) {
  return MAKELPARAM(x, y);
}

}  // namespace

int main(int argc, char** argv) {
  const int rounds = argc > 1 ? std::atoi(argv[1]) : 200;
  const PerMonitorThread realPixels;
  const Rect area = {GetSystemMetrics(SM_XVIRTUALSCREEN), GetSystemMetrics(SM_YVIRTUALSCREEN),
                     GetSystemMetrics(SM_XVIRTUALSCREEN) + GetSystemMetrics(SM_CXVIRTUALSCREEN),
                     GetSystemMetrics(SM_YVIRTUALSCREEN) + GetSystemMetrics(SM_CYVIRTUALSCREEN)};
  const int width = area.right - area.left, height = area.bottom - area.top;
  Bitmap24 picture(width, height);
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) {
      const uint32_t c = FinePattern(x, y);
      uint8_t* p = picture.Pixel(x, y);
      p[0] = c & 255, p[1] = c >> 8 & 255, p[2] = c >> 16 & 255;
    }
  const RegionScene scene{picture, area, {area}, {}};
  const WindowClass windowClass(GetModuleHandleW(nullptr), kRegionOverlayClass, nullptr, nullptr,
                                LoadCursorW(nullptr, MAKEINTRESOURCEW(32515)), nullptr);
  Stopwatch made;
  const OverlayBuffers buffers(area);
  OverlayWindow window(windowClass, buffers);
  const double madeMs = made.Milliseconds();
  Stopwatch firstPaint;
  buffers.Dim(scene);
  window.Show(scene);
  GdiFlush();
  const double firstPaintMs = firstPaint.Milliseconds();
  HandleWaiting();

  // A selection from near the top-left corner to near the bottom-right, the
  // free corner then moved one pixel at a time along a diagonal.
  const HWND handle = window.Handle();
  SendMessageW(handle, WM_MOUSEMOVE, 0, ClientPoint(width / 10, height / 10));
  SendMessageW(handle, WM_LBUTTONDOWN, MK_LBUTTON, ClientPoint(width / 10, height / 10));
  SendMessageW(handle, WM_MOUSEMOVE, MK_LBUTTON, ClientPoint(width * 8 / 10, height * 8 / 10));
  UpdateWindow(handle);
  HandleWaiting();
  std::vector<double> moves, blits;
  {
    WindowDC target(handle, GetDC(handle));
    CanvasDib source(width, height);
    UniqueMemoryDC sourceDC(CreateCompatibleDC(target.Get()));
    const SelectedObject selected(sourceDC.Get(), source.Bitmap());
    for (int i = 0; i <= rounds; ++i) {  // round 0 warms up
      const int step = i % 100;
      Stopwatch move;
      SendMessageW(handle, WM_MOUSEMOVE, MK_LBUTTON,
                   ClientPoint(width * 8 / 10 + step, height * 8 / 10 + step));
      UpdateWindow(handle);
      GdiFlush();
      const double moveMs = move.Milliseconds();
      Stopwatch blit;
      BitBlt(target.Get(), 0, 0, width, height, sourceDC.Get(), 0, 0, SRCCOPY);
      GdiFlush();
      const double blitMs = blit.Milliseconds();
      if (i > 0) moves.push_back(moveMs), blits.push_back(blitMs);
      HandleWaiting();
    }
  }
  Stopwatch whole;
  InvalidateRect(handle, nullptr, FALSE);
  UpdateWindow(handle);
  GdiFlush();
  const double wholeMs = whole.Milliseconds();
  SendMessageW(handle, WM_LBUTTONUP, 0, ClientPoint(width / 2, height / 2));

  const double move = Median(moves), blit = Median(blits);
  std::printf(
      "region overlay of the %d-bit program, %dx%d screen, medians of %d rounds: repaint after one pointer "
      "move with a selection %.2f ms (goal < 8 ms), a plain BitBlt of the whole screen to the window %.2f "
      "ms: "
      "ratio %.2f; the window and its buffers made %.2f ms, dimmed, shown and painted whole %.2f ms; a whole "
      "repaint %.2f ms\n",
      int{sizeof(void*) * 8}, width, height, rounds, move, blit, move / blit, madeMs, firstPaintMs, wholeMs);
  return 0;
}
