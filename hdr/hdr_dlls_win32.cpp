#include "hdr/hdr_dlls_win32.h"

#include "base/system_dlls_win32.h"

namespace lazy {

HRESULT CreateDXGIFactory1(REFIID interfaceId, void** factory) {
  static auto* function = SystemFunction<decltype(::CreateDXGIFactory1)>(L"dxgi.dll", "CreateDXGIFactory1");
  return function ? function(interfaceId, factory) : E_NOTIMPL;
}

HRESULT D3D11CreateDevice(IDXGIAdapter* adapter, D3D_DRIVER_TYPE driverType, HMODULE software, UINT flags,
                          const D3D_FEATURE_LEVEL* featureLevels, UINT featureLevelCount, UINT sdkVersion,
                          ID3D11Device** device, D3D_FEATURE_LEVEL* featureLevel,
                          ID3D11DeviceContext** context) {
  static auto* function = SystemFunction<decltype(::D3D11CreateDevice)>(L"d3d11.dll", "D3D11CreateDevice");
  return function ? function(adapter, driverType, software, flags, featureLevels, featureLevelCount,
                             sdkVersion, device, featureLevel, context)
                  : E_NOTIMPL;
}

LONG GetDisplayConfigBufferSizes(UINT32 flags, UINT32* paths, UINT32* modes) {
  static auto* function =
      SystemFunction<decltype(::GetDisplayConfigBufferSizes)>(L"user32.dll", "GetDisplayConfigBufferSizes");
  return function ? function(flags, paths, modes) : ERROR_NOT_SUPPORTED;
}

LONG QueryDisplayConfig(UINT32 flags, UINT32* pathCount, DISPLAYCONFIG_PATH_INFO* paths, UINT32* modeCount,
                        DISPLAYCONFIG_MODE_INFO* modes, DISPLAYCONFIG_TOPOLOGY_ID* topology) {
  static auto* function = SystemFunction<decltype(::QueryDisplayConfig)>(L"user32.dll", "QueryDisplayConfig");
  return function ? function(flags, pathCount, paths, modeCount, modes, topology) : ERROR_NOT_SUPPORTED;
}

LONG DisplayConfigGetDeviceInfo(DISPLAYCONFIG_DEVICE_INFO_HEADER* request) {
  static auto* function =
      SystemFunction<decltype(::DisplayConfigGetDeviceInfo)>(L"user32.dll", "DisplayConfigGetDeviceInfo");
  return function ? function(request) : ERROR_NOT_SUPPORTED;
}

}  // namespace lazy
