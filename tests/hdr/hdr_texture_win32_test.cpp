// The program's read-back of a display's half-float frame (staging copy, map)
// and its mapping into the picture, fed a texture made here on Wine's
// Direct3D 11 in place of a duplicated desktop, which Wine does not give.
#include <d3d11.h>
#include <gtest/gtest.h>
#include <wrl/client.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "hdr/desktop_duplication_win32.h"
#include "hdr/hdr_to_sdr.h"
#include "pictures/bitmap24.h"
#include "tests/hdr/fake_hdr_screen.h"

using Microsoft::WRL::ComPtr;

namespace {

struct Device {
  ComPtr<ID3D11Device> device;
  ComPtr<ID3D11DeviceContext> context;
};

// A device as Wine gives one on this display (hardware, else WARP); none
// where Wine has no Direct3D 11 here.
bool MakeDevice(Device& made) {
  for (D3D_DRIVER_TYPE type : {D3D_DRIVER_TYPE_HARDWARE, D3D_DRIVER_TYPE_WARP})
    if (SUCCEEDED(D3D11CreateDevice(nullptr, type, nullptr, 0, nullptr, 0, D3D11_SDK_VERSION,
                                    made.device.GetAddressOf(), nullptr, made.context.GetAddressOf())))
      return true;
  return false;
}

// A texture the GPU alone can read, as a duplicated frame is, with `pixels`
// (rows of width * 4 half floats) in it.
ComPtr<ID3D11Texture2D> GpuTexture(ID3D11Device& device, DXGI_FORMAT format, int32_t width, int32_t height,
                                   const std::vector<uint16_t>& pixels) {
  D3D11_TEXTURE2D_DESC description = {};
  description.Width = static_cast<UINT>(width);
  description.Height = static_cast<UINT>(height);
  description.MipLevels = 1;
  description.ArraySize = 1;
  description.Format = format;
  description.SampleDesc.Count = 1;
  description.Usage = D3D11_USAGE_DEFAULT;
  description.BindFlags = D3D11_BIND_SHADER_RESOURCE | D3D11_BIND_RENDER_TARGET;
  D3D11_SUBRESOURCE_DATA data = {};
  data.pSysMem = pixels.data();
  data.SysMemPitch = static_cast<UINT>(width) * 8;
  ComPtr<ID3D11Texture2D> texture;
  if (FAILED(device.CreateTexture2D(&description, &data, texture.GetAddressOf()))) return nullptr;
  return texture;
}

// Each pixel a different value from dark to a highlight above white, specials
// among them: a desktop of a display whose SDR white level is 2500 (200 nits).
std::vector<uint16_t> Frame(int32_t width, int32_t height) {
  std::vector<uint16_t> halves;
  for (int32_t y = 0; y < height; ++y)
    for (int32_t x = 0; x < width; ++x) {
      const HdrSample sample = HdrPixelAt(x * 7, y * 5, 2500);
      halves.insert(halves.end(), {sample.red, sample.green,
                                   static_cast<uint16_t>(x == 3 ? 0x7C00 : 0x3000 + y), HalfOf(1.0)});
    }
  return halves;
}

TEST(HdrFrameReadBack, AHalfFloatTextureIsReadAndMappedPixelForPixel) {
  Device made;
  if (!MakeDevice(made)) GTEST_SKIP() << "no Direct3D 11 device under this Wine";
  const int32_t width = 37, height = 11;  // rows whose pitch is no multiple of the GPU's
  const std::vector<uint16_t> halves = Frame(width, height);
  ComPtr<ID3D11Texture2D> texture =
      GpuTexture(*made.device.Get(), DXGI_FORMAT_R16G16B16A16_FLOAT, width, height, halves);
  if (!texture) GTEST_SKIP() << "no half-float texture under this Wine";
  const HdrStep<HdrPixels> pixels =
      MappedHalfFloatTexture::Read(*made.device.Get(), *made.context.Get(), *texture.Get());
  ASSERT_NE(pixels.thing, nullptr) << pixels.failure.Text();
  const HalfFloatFrame frame = pixels.thing->Frame();
  ASSERT_EQ(frame.width, width);
  ASSERT_EQ(frame.height, height);
  ASSERT_GE(frame.pitch, size_t{8} * width);
  // Into a picture at (2, 1), with a border the frame does not reach.
  Bitmap24 picture(width + 4, height + 3);
  HdrToSdr(2500).MapInto(frame, {0, 0, width, height}, picture, 2, 1);
  const HdrToSdr mapping(2500);
  int wrong = 0;
  for (int32_t y = 0; y < picture.Height(); ++y)
    for (int32_t x = 0; x < picture.Width(); ++x) {
      const uint8_t* bgr = picture.Pixel(x, y);
      const int32_t fx = x - 2, fy = y - 1;
      const bool inside = fx >= 0 && fx < width && fy >= 0 && fy < height;
      const uint16_t* half = inside ? &halves[(static_cast<size_t>(fy) * width + fx) * 4] : nullptr;
      // The pixel the frame had there, mapped on its own (little-endian halves).
      uint8_t expected[3] = {255, 255, 255};
      if (inside) mapping.MapRow(reinterpret_cast<const uint8_t*>(half), 1, expected);
      if (bgr[0] != expected[0] || bgr[1] != expected[1] || bgr[2] != expected[2]) {
        if (wrong++ == 0) ADD_FAILURE() << "first wrong pixel at " << x << "," << y;
      }
    }
  EXPECT_EQ(wrong, 0);
}

// A frame in any other format is not read as half floats.
TEST(HdrFrameReadBack, AnotherFormatIsRefused) {
  Device made;
  if (!MakeDevice(made)) GTEST_SKIP() << "no Direct3D 11 device under this Wine";
  ComPtr<ID3D11Texture2D> texture =
      GpuTexture(*made.device.Get(), DXGI_FORMAT_R16G16B16A16_UNORM, 4, 2, std::vector<uint16_t>(4 * 2 * 4));
  ASSERT_NE(texture, nullptr);
  const HdrStep<HdrPixels> pixels =
      MappedHalfFloatTexture::Read(*made.device.Get(), *made.context.Get(), *texture.Get());
  EXPECT_EQ(pixels.thing, nullptr);
  EXPECT_EQ(pixels.failure.Text(), "a frame not in half floats");
}

}  // namespace
