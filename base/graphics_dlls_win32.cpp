#include "base/graphics_dlls_win32.h"

#include "base/system_dlls_win32.h"

namespace {
template <typename Function>
Function* Bound(const wchar_t* library, const char* name) {
  return reinterpret_cast<Function*>(reinterpret_cast<void*>(SystemLibraryFunction(library, name)));
}
}  // namespace

namespace lazy {

HRESULT CreateDXGIFactory1(REFIID interfaceId, void** factory) {
  static auto* function = Bound<decltype(::CreateDXGIFactory1)>(L"dxgi.dll", "CreateDXGIFactory1");
  return function ? function(interfaceId, factory) : E_NOTIMPL;
}

HRESULT D3D11CreateDevice(IDXGIAdapter* adapter, D3D_DRIVER_TYPE driverType, HMODULE software, UINT flags,
                          const D3D_FEATURE_LEVEL* featureLevels, UINT featureLevelCount, UINT sdkVersion,
                          ID3D11Device** device, D3D_FEATURE_LEVEL* featureLevel,
                          ID3D11DeviceContext** context) {
  static auto* function = Bound<decltype(::D3D11CreateDevice)>(L"d3d11.dll", "D3D11CreateDevice");
  return function ? function(adapter, driverType, software, flags, featureLevels, featureLevelCount,
                             sdkVersion, device, featureLevel, context)
                  : E_NOTIMPL;
}

}  // namespace lazy
