#pragma once
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "hdr/hdr_screen.h"

// The displays with HDR on as Windows has them (Win32HdrDisplays), and each
// one's desktop through DXGI's duplication (DuplicateDisplay). DXGI and
// Direct3D are loaded only for a display with HDR on.
class Win32HdrScreen : public HdrScreen {
 public:
  Win32HdrScreen() = default;
  // For tests: the primary display reported with HDR on at this SDR white
  // level, whatever Windows says, so that its duplication is tried anywhere.
  explicit Win32HdrScreen(uint32_t primaryAsHdrWhiteLevel) : primaryAsHdr_(primaryAsHdrWhiteLevel) {}

  std::vector<HdrDisplay> HdrDisplays() override;
  std::unique_ptr<HdrDuplication> Duplicate(const HdrDisplay& display) override;

  // The call on the way to a frame that failed last and what Windows
  // answered (as "DuplicateOutput1 0x80004001"); empty when none has.
  const std::string& LastFailure() const { return lastFailure_; }

 private:
  std::optional<uint32_t> primaryAsHdr_;
  std::string lastFailure_;
};
