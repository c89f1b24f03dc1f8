#include "region/region_overlay_win32.h"

#include <windows.h>

#include <atomic>
#include <exception>
#include <thread>

#include "base/dpi_awareness_win32.h"
#include "base/handles_win32.h"
#include "base/message_wait_win32.h"
#include "base/system_error_win32.h"
#include "region/overlay_window_win32.h"
#include "winui/base_window.h"

namespace {

// Handles every message of the thread until the window is done; a thread with
// windows never sleeps, it waits for the next message. A WM_QUIT ends the
// selection as a cancel.
void RunUntilFinished(const OverlayWindow& window) {
  for (;;) {
    MSG message;
    while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
      if (message.message == WM_QUIT) return;
      TranslateMessage(&message);
      DispatchMessageW(&message);
      if (window.Finished()) return;
    }
    if (window.Finished()) return;
    MsgWaitForMultipleObjectsEx(0, nullptr, INFINITE, QS_ALLINPUT, MWMO_INPUTAVAILABLE);
  }
}

bool SameRect(const Rect& a, const Rect& b) {
  return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

UniqueKernelHandle NewEvent() {
  UniqueKernelHandle event(CreateEventW(nullptr, TRUE, FALSE, nullptr));
  if (!event) ThrowLastError();
  return event;
}

}  // namespace

// One overlay on its thread, from the window made hidden to the user's choice.
// The thread makes the buffers, then the window, and waits with it hidden
// until it is handed the scene to show, or nothing: then the window goes
// unshown. The caller dims the picture into the buffers while the window is
// made, and hands the scene over once that is done: the first paint is the
// whole picture dimmed.
class RegionOverlay::Run {
 public:
  explicit Run(const Rect& area)
      : area_(area), buffersMade_(NewEvent()), handed_(NewEvent()), done_(NewEvent()) {
    thread_ = std::thread([this] { Body(); });
  }
  ~Run() { Hand(nullptr); }
  Run(const Run&) = delete;
  Run& operator=(const Run&) = delete;

  const Rect& Area() const { return area_; }

  std::optional<Rect> Choose(const RegionScene& scene) {
    WaitAnsweringSentMessages(buffersMade_.Get());
    if (const OverlayBuffers* buffers = buffers_.load()) {
      try {
        buffers->Dim(scene);
      } catch (...) {
        Hand(nullptr);
        throw;
      }
      Hand(&scene);
    } else {
      Hand(nullptr);  // the thread failed: its error is raised
    }
    if (error_) std::rethrow_exception(error_);
    return taken_;
  }

 private:
  // Returns once the thread has ended, its window and class gone.
  void Hand(const RegionScene* scene) {
    if (!thread_.joinable()) return;
    scene_.store(scene);
    SetEvent(handed_.Get());
    WaitAnsweringSentMessages(done_.Get());
    thread_.join();
  }

  void Body() noexcept {
    try {
      // The window and its mouse in real pixels, as the frozen picture and the
      // displays are, whatever the process's awareness.
      const PerMonitorThread realPixels;
      const WindowClass windowClass(GetModuleHandleW(nullptr), kRegionOverlayClass, nullptr, nullptr,
                                    LoadCursorW(nullptr, MAKEINTRESOURCEW(32515)), nullptr);  // IDC_CROSS
      buffers_.store(&made_.emplace(area_));
      SetEvent(buffersMade_.Get());
      OverlayWindow window(windowClass, made_.value());
      WaitAnsweringSentMessages(handed_.Get());
      if (const RegionScene* scene = scene_.load()) {
        window.Show(*scene);
        RunUntilFinished(window);
        taken_ = window.Taken();
        error_ = window.Error();
      }
    } catch (...) {
      error_ = std::current_exception();
    }
    SetEvent(buffersMade_.Get());  // also when they could not be made
    SetEvent(done_.Get());
  }

  const Rect area_;
  UniqueKernelHandle buffersMade_, handed_, done_;
  std::optional<OverlayBuffers> made_;  // by the thread; the caller finds them through buffers_
  std::atomic<const OverlayBuffers*> buffers_{nullptr};
  std::atomic<const RegionScene*> scene_{nullptr};
  // Written by the thread, read once it has been joined.
  std::optional<Rect> taken_;
  std::exception_ptr error_;
  std::thread thread_;  // last: started once everything it uses is there
};

RegionOverlay::RegionOverlay() = default;
RegionOverlay::~RegionOverlay() = default;

void RegionOverlay::Prepare(const Rect& area) {
  prepared_.reset();
  // Only a head start: what cannot be begun now is begun, or raised, by Choose.
  try {
    prepared_ = std::make_unique<Run>(area);
  } catch (...) {
  }
}

std::optional<Rect> RegionOverlay::Choose(const RegionScene& scene) {
  if (!prepared_ || !SameRect(prepared_->Area(), scene.area)) {
    prepared_.reset();
    prepared_ = std::make_unique<Run>(scene.area);
  }
  const std::unique_ptr<Run> run = std::move(prepared_);
  return run->Choose(scene);
}
