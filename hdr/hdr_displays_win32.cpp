#include "hdr/hdr_displays_win32.h"

#include <windows.h>

#include <cwchar>
#include <string>
#include <utility>

#include "hdr/hdr_dlls_win32.h"

namespace {

// Windows 11 24H2's query of a display's colour mode (SDK 10.0.26100's
// DISPLAYCONFIG_DEVICE_INFO_GET_ADVANCED_COLOR_INFO_2 and its packet), which
// MinGW-w64's headers do not have yet; older Windows answer it with an error.
constexpr auto kGetAdvancedColorInfo2 = static_cast<DISPLAYCONFIG_DEVICE_INFO_TYPE>(15);
constexpr UINT32 kAdvancedColorModeHdr = 2;  // DISPLAYCONFIG_ADVANCED_COLOR_MODE_HDR
struct AdvancedColorInfo2 {
  DISPLAYCONFIG_DEVICE_INFO_HEADER header;
  UINT32 value;  // bits: advanced colour supported, active, ..., HDR supported, HDR on, ...
  DISPLAYCONFIG_COLOR_ENCODING colorEncoding;
  UINT32 bitsPerColorChannel;
  UINT32 activeColorMode;  // DISPLAYCONFIG_ADVANCED_COLOR_MODE: SDR 0, wide colour 1, HDR 2
};

// DISPLAYCONFIG_GET_ADVANCED_COLOR_INFO's bits (Windows 10 1709 on).
constexpr UINT32 kAdvancedColorEnabled = 1u << 1;
constexpr UINT32 kWideColorEnforced = 1u << 2;

template <typename Packet>
bool Ask(Packet& packet, DISPLAYCONFIG_DEVICE_INFO_TYPE type, const LUID& adapter, UINT32 id) {
  packet.header.type = type;
  packet.header.size = sizeof packet;
  packet.header.adapterId = adapter;
  packet.header.id = id;
  return lazy::DisplayConfigGetDeviceInfo(&packet.header) == ERROR_SUCCESS;
}

bool HdrIsOn(const DISPLAYCONFIG_PATH_TARGET_INFO& target) {
  AdvancedColorInfo2 mode = {};
  if (Ask(mode, kGetAdvancedColorInfo2, target.adapterId, target.id))
    return mode.activeColorMode == kAdvancedColorModeHdr;
  DISPLAYCONFIG_GET_ADVANCED_COLOR_INFO info = {};
  if (!Ask(info, DISPLAYCONFIG_DEVICE_INFO_GET_ADVANCED_COLOR_INFO, target.adapterId, target.id))
    return false;
  return (info.value & kAdvancedColorEnabled) && !(info.value & kWideColorEnforced);
}

// The active paths from sources (the desktop's displays) to targets (the
// screens that show them); none when they cannot be read. The configuration
// may change between the two calls: then it is asked again, a few times.
std::vector<DISPLAYCONFIG_PATH_INFO> ActivePaths() {
  std::vector<DISPLAYCONFIG_PATH_INFO> paths;
  std::vector<DISPLAYCONFIG_MODE_INFO> modes;
  for (int attempt = 0; attempt < 3; ++attempt) {
    UINT32 pathCount = 0, modeCount = 0;
    if (lazy::GetDisplayConfigBufferSizes(QDC_ONLY_ACTIVE_PATHS, &pathCount, &modeCount) != ERROR_SUCCESS)
      break;
    paths.resize(pathCount);
    modes.resize(modeCount);
    const LONG result = lazy::QueryDisplayConfig(QDC_ONLY_ACTIVE_PATHS, &pathCount, paths.data(), &modeCount,
                                                 modes.data(), nullptr);
    if (result == ERROR_SUCCESS) {
      paths.resize(pathCount);
      return paths;
    }
    if (result != ERROR_INSUFFICIENT_BUFFER) break;
  }
  return {};
}

struct HdrSource {
  std::wstring gdiName;  // \\.\DISPLAY1 and so on
  uint32_t sdrWhiteLevel;
};

struct Found {
  const std::vector<HdrSource>* sources;
  std::vector<HdrDisplay> displays;
};

BOOL CALLBACK AddIfHdr(HMONITOR monitor, HDC, LPRECT, LPARAM data) {
  Found& found = *reinterpret_cast<Found*>(data);
  MONITORINFOEXW info = {};
  info.cbSize = sizeof info;
  if (!GetMonitorInfoW(monitor, &info)) return TRUE;
  // No exception may cross the system's frames back to EnumDisplayMonitors.
  try {
    for (const HdrSource& source : *found.sources)
      if (source.gdiName == info.szDevice) {
        found.displays.push_back(
            {{info.rcMonitor.left, info.rcMonitor.top, info.rcMonitor.right, info.rcMonitor.bottom},
             source.sdrWhiteLevel,
             reinterpret_cast<uintptr_t>(monitor)});
        break;
      }
  } catch (...) {
    return FALSE;
  }
  return TRUE;
}

// By the version of the Windows running, from ntdll, whatever the program's
// manifest says it supports.
bool RunningWindowsHasHdrQueries() {
  using GetVersion = LONG WINAPI(OSVERSIONINFOW*);
  HMODULE ntdll = GetModuleHandleW(L"ntdll.dll");
  auto* getVersion =
      ntdll ? reinterpret_cast<GetVersion*>(reinterpret_cast<void*>(GetProcAddress(ntdll, "RtlGetVersion")))
            : nullptr;
  OSVERSIONINFOW version = {};
  version.dwOSVersionInfoSize = sizeof version;
  // Without the version, the queries are asked and answer for themselves.
  if (!getVersion || getVersion(&version) != 0) return true;
  return WindowsHasHdrQueries(version.dwMajorVersion, version.dwBuildNumber);
}

}  // namespace

bool WindowsHasHdrQueries(uint32_t majorVersion, uint32_t buildNumber) {
  return majorVersion > 10 || (majorVersion == 10 && buildNumber >= 16299);
}

std::vector<HdrDisplay> Win32HdrDisplays() {
  // The version first: reading the configuration is the dearest step of a
  // capture of standard displays (Wine, which says it is Windows 7, takes 3 ms).
  if (!RunningWindowsHasHdrQueries()) return {};
  std::vector<HdrSource> sources;
  for (const DISPLAYCONFIG_PATH_INFO& path : ActivePaths()) {
    if (!HdrIsOn(path.targetInfo)) continue;
    DISPLAYCONFIG_SDR_WHITE_LEVEL white = {};
    DISPLAYCONFIG_SOURCE_DEVICE_NAME source = {};
    // Without its white level the frame cannot be mapped: the standard copy it is.
    if (!Ask(white, DISPLAYCONFIG_DEVICE_INFO_GET_SDR_WHITE_LEVEL, path.targetInfo.adapterId,
             path.targetInfo.id) ||
        white.SDRWhiteLevel == 0 ||
        !Ask(source, DISPLAYCONFIG_DEVICE_INFO_GET_SOURCE_NAME, path.sourceInfo.adapterId,
             path.sourceInfo.id))
      continue;
    source.viewGdiDeviceName[CCHDEVICENAME - 1] = L'\0';
    sources.push_back({source.viewGdiDeviceName, static_cast<uint32_t>(white.SDRWhiteLevel)});
  }
  if (sources.empty()) return {};
  Found found = {&sources, {}};
  EnumDisplayMonitors(nullptr, nullptr, AddIfHdr, reinterpret_cast<LPARAM>(&found));
  return std::move(found.displays);
}
