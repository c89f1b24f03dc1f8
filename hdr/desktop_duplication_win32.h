#pragma once
// A display's desktop as DXGI duplicates it, in half floats (Windows 10 1703
// and later: IDXGIOutput5::DuplicateOutput1), on a Direct3D 11 device of the
// display's own adapter. Every COM reference is a ComPtr; a held frame and a
// mapped texture are given back by their objects' destructors.
#include <d3d11.h>
#include <wrl/client.h>

#include <memory>
#include <string>

#include "hdr/hdr_screen.h"

// A half-float texture's pixels read back: a copy the processor can read,
// mapped while the object lives.
class MappedHalfFloatTexture : public HdrPixels {
 public:
  // Null (and why in failure) when the texture is no single-sample
  // R16G16B16A16_FLOAT one, or cannot be copied or mapped.
  static std::unique_ptr<MappedHalfFloatTexture> Read(ID3D11Device& device, ID3D11DeviceContext& context,
                                                      ID3D11Texture2D& texture, std::string& failure);
  ~MappedHalfFloatTexture() override;
  MappedHalfFloatTexture(const MappedHalfFloatTexture&) = delete;
  MappedHalfFloatTexture& operator=(const MappedHalfFloatTexture&) = delete;
  HalfFloatFrame Frame() const override;

 private:
  MappedHalfFloatTexture(Microsoft::WRL::ComPtr<ID3D11DeviceContext> context,
                         Microsoft::WRL::ComPtr<ID3D11Texture2D> staging,
                         const D3D11_MAPPED_SUBRESOURCE& mapped, int32_t width, int32_t height);
  Microsoft::WRL::ComPtr<ID3D11DeviceContext> context_;
  Microsoft::WRL::ComPtr<ID3D11Texture2D> staging_;
  D3D11_MAPPED_SUBRESOURCE mapped_;
  int32_t width_, height_;
};

// Null, and in failure the call that failed with what Windows answered, when
// the display cannot be duplicated: no DXGI 1.5 (before Windows 10 1703,
// E_NOINTERFACE), the display not found among DXGI's outputs or in another
// place, no device on its adapter, the duplication refused (the secure
// desktop, E_ACCESSDENIED; too many duplications already; another adapter,
// DXGI_ERROR_UNSUPPORTED).
std::unique_ptr<HdrDuplication> DuplicateDisplay(const HdrDisplay& display, std::string& failure);
