#pragma once
// The window the user selects a region on: borderless, topmost, with no
// taskbar button, over the whole virtual screen, showing the frozen picture
// 1:1 in real pixels. It takes the mouse and the keys in its own handler (no
// dialog manager between), composes what changed in a back buffer and
// repaints only that.
#include <windows.h>

#include <exception>
#include <optional>

#include "base/handles_win32.h"
#include "region/canvas_dib_win32.h"
#include "region/region_chooser.h"
#include "region/region_selection.h"
#include "winui/base_window.h"

// What the overlay paints from: the frozen picture dimmed, made once before
// the window shows, and the back buffer where what changes is composed. Their
// pixels are plain memory: the picture may be dimmed on another thread than
// the window's, before it shows.
class OverlayBuffers {
 public:
  // Raises EOutOfResources when the system has no room for them.
  explicit OverlayBuffers(const Rect& area);
  // The scene's picture dimmed into the first. Raises ERangeError when it is
  // not the picture of the buffers' area.
  void Dim(const RegionScene& scene) const;

  const Rect area;
  const CanvasDib dimmed;
  const CanvasDib back;
};

class OverlayWindow final : public BaseWindow {
 public:
  // Makes the window over the buffers' area, hidden: nothing on the screen
  // changes. The buffers outlive it. Raises EOSError when it cannot be made.
  OverlayWindow(const WindowClass& windowClass, const OverlayBuffers& buffers);

  // With the scene's picture dimmed into the buffers: in front of every
  // window, with the keyboard focus, painted whole; the scene outlives the
  // window. Raises ERangeError, showing nothing, when the picture is not the
  // area's.
  void Show(const RegionScene& scene);
  HWND Handle() const { return Window(); }
  // Taken, cancelled, or failed.
  bool Finished() const { return (selection_ && selection_->Finished()) || error_; }
  std::optional<Rect> Taken() const { return selection_ ? selection_->Taken() : std::nullopt; }
  // What a handler raised, kept until the loop has ended.
  std::exception_ptr Error() const { return error_; }

 protected:
  bool HandleMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) override;
  void ReportException() noexcept override;

 private:
  void OnInput(UINT message, WPARAM wParam, LPARAM lParam);
  Point ScreenPoint(LPARAM lParam) const;
  void OnKey(WPARAM key);
  void Repaint(const RegionView& before);
  void Paint();
  void PaintPart(HDC target, const RECT& part, const RegionView& view);
  void Compose(HDC target, const Rect& screen, const RegionView& view);

  const Rect area_;
  const RegionScene* scene_ = nullptr;  // and the selection, once shown
  std::optional<RegionSelection> selection_;
  const CanvasDib& dimmed_;
  const CanvasDib& back_;
  UniqueMemoryDC dimmedDC_;
  std::optional<SelectedObject> dimmedSelected_;
  UniqueMemoryDC backDC_;
  std::optional<SelectedObject> backSelected_;
  std::exception_ptr error_;
};
