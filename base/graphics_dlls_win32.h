#pragma once
// DXGI and Direct3D 11 serve only the capture of a display with HDR on: bound
// on first use from the system folder, so that a capture of standard displays
// loads neither, and the program's import table names neither.
#include <d3d11.h>

namespace lazy {
// Each E_NOTIMPL where this Windows lacks the library or the call (both are
// there from Windows 7 on).
HRESULT CreateDXGIFactory1(REFIID interfaceId, void** factory);
HRESULT D3D11CreateDevice(IDXGIAdapter* adapter, D3D_DRIVER_TYPE driverType, HMODULE software, UINT flags,
                          const D3D_FEATURE_LEVEL* featureLevels, UINT featureLevelCount, UINT sdkVersion,
                          ID3D11Device** device, D3D_FEATURE_LEVEL* featureLevel,
                          ID3D11DeviceContext** context);
}  // namespace lazy
