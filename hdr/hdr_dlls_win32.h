#pragma once
// DXGI and Direct3D 11 serve only the capture of a display with HDR on, and the
// displays' configuration only the look for one: bound on first use from the
// system folder, so that a capture of standard displays loads neither library,
// and the program's import table stays as it was.
#include <windows.h>
// After windows.h, which it relies on.
#include <d3d11.h>

namespace lazy {
// Each E_NOTIMPL where this Windows lacks the library or the call (both are
// there from Windows 7 on).
HRESULT CreateDXGIFactory1(REFIID interfaceId, void** factory);
HRESULT D3D11CreateDevice(IDXGIAdapter* adapter, D3D_DRIVER_TYPE driverType, HMODULE software, UINT flags,
                          const D3D_FEATURE_LEVEL* featureLevels, UINT featureLevelCount, UINT sdkVersion,
                          ID3D11Device** device, D3D_FEATURE_LEVEL* featureLevel,
                          ID3D11DeviceContext** context);
// The displays' configuration, from Windows 7 on (user32, bound like the rest
// so that the import table stays as it was); ERROR_NOT_SUPPORTED where missing.
LONG GetDisplayConfigBufferSizes(UINT32 flags, UINT32* paths, UINT32* modes);
LONG QueryDisplayConfig(UINT32 flags, UINT32* pathCount, DISPLAYCONFIG_PATH_INFO* paths, UINT32* modeCount,
                        DISPLAYCONFIG_MODE_INFO* modes, DISPLAYCONFIG_TOPOLOGY_ID* topology);
LONG DisplayConfigGetDeviceInfo(DISPLAYCONFIG_DEVICE_INFO_HEADER* request);
}  // namespace lazy
