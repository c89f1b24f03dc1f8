#pragma once
#include <cstdint>
#include <vector>

#include "hdr/hdr_screen.h"

// The displays with HDR on, each with its SDR white level, as the displays'
// configuration says (DisplayConfigGetDeviceInfo): Windows 11 24H2's colour
// mode where there is one, which tells HDR from wide colour on a standard
// display (automatic colour management, which sets advanced colour too);
// before it advanced colour, which from Windows 10 1709 to Windows 11 23H2 is
// HDR unless Windows enforces wide colour on a standard display. None on a
// Windows without these queries, or when the configuration cannot be read.
// Each found in the displays' list by its GDI device name, the one both lists
// give. Lists the displays only when one has HDR on.
std::vector<HdrDisplay> Win32HdrDisplays();

// Whether a Windows of this version has the queries at all: Windows 10 1709
// (build 16299) and later. On an earlier one no display has HDR on to be found,
// and Win32HdrDisplays reads nothing of the configuration.
bool WindowsHasHdrQueries(uint32_t majorVersion, uint32_t buildNumber);
