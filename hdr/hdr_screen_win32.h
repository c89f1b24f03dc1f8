#pragma once
#include <cstdint>
#include <vector>

#include "hdr/hdr_screen.h"

// The displays with HDR on as Windows has them (Win32HdrDisplays), and each
// one's desktop through DXGI's duplication (DuplicateDisplay). DXGI and
// Direct3D are loaded only for a display with HDR on.
class Win32HdrScreen : public HdrScreen {
 public:
  std::vector<HdrDisplay> HdrDisplays() override;
  HdrStep<HdrDuplication> Duplicate(const HdrDisplay& display) override;
  uint64_t Milliseconds() override;
};
