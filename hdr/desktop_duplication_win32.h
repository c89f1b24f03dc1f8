#pragma once
// A display's desktop as DXGI duplicates it, in half floats (Windows 10 1703
// and later: IDXGIOutput5::DuplicateOutput1), on a Direct3D 11 device of the
// display's own adapter. Every COM reference is a ComPtr; a held frame and a
// mapped texture are given back by their objects' destructors.
#include <windows.h>
// After windows.h, which they rely on.
#include <d3d11.h>
#include <dxgi1_5.h>
#include <wrl/client.h>

#include "hdr/hdr_screen.h"

// A half-float texture's pixels read back: a copy the processor can read,
// mapped while the object lives.
class MappedHalfFloatTexture : public HdrPixels {
 public:
  // Nothing (and why) when the texture is no single-sample R16G16B16A16_FLOAT
  // one, or cannot be copied or mapped.
  static HdrStep<HdrPixels> Read(ID3D11Device& device, ID3D11DeviceContext& context,
                                 ID3D11Texture2D& texture);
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

// The output's desktop duplicated on the device, which must be of the output's
// adapter. Asked for in half floats and in 8-bit BGRA, as DXGI wants the
// second always offered: a desktop composed in half floats (HDR on) comes in
// them, and one whose HDR was turned off since it was found comes in BGRA,
// which the frame's read refuses, rather than converted to half floats it
// would be mapped from with a white level it no longer has. Its turn from the
// duplication's own description.
HdrStep<HdrDuplication> DuplicateOutput(IDXGIOutput5& output, Microsoft::WRL::ComPtr<ID3D11Device> device,
                                        Microsoft::WRL::ComPtr<ID3D11DeviceContext> context);

// Nothing, and why, when the display cannot be duplicated: no DXGI 1.5 (before
// Windows 10 1703, E_NOINTERFACE), the display not found among DXGI's outputs
// or in another place, no device on its adapter, the duplication refused (the
// secure desktop, E_ACCESSDENIED; too many duplications already; a program
// run on another graphics processor than the display's, as on a laptop with
// two, DXGI_ERROR_UNSUPPORTED).
HdrStep<HdrDuplication> DuplicateDisplay(const HdrDisplay& display);
