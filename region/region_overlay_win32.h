#pragma once
// The overlay in the program: a window over every display on a thread of its
// own, with a message loop of its own until the user takes a region or
// cancels. The window is made, hidden, while the caller copies the screen.
#include <memory>
#include <optional>

#include "region/region_chooser.h"

class RegionOverlay final : public RegionChooser {
 public:
  RegionOverlay();
  // A window prepared and never chosen on is gone, unshown, when this returns.
  ~RegionOverlay() override;
  RegionOverlay(const RegionOverlay&) = delete;
  RegionOverlay& operator=(const RegionOverlay&) = delete;

  // Starts the overlay's thread, which makes the window for the area hidden.
  void Prepare(const Rect& area) override;
  // The window is gone when this returns, so nothing of it is in a later copy
  // of the screen. An error raised while it was made or up is raised here,
  // once it is. The calling thread answers what is sent to its windows
  // meanwhile; what is posted to them waits.
  std::optional<Rect> Choose(const RegionScene& scene) override;

 private:
  class Run;
  std::unique_ptr<Run> prepared_;
};

// The overlay's window class, for finding its window.
inline constexpr wchar_t kRegionOverlayClass[] = L"QuarvelinRegionOverlay";
