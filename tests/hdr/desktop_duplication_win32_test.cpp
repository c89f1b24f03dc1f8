// The program's side of DXGI's desktop duplication, which Wine does not give
// (it answers E_NOTIMPL): the duplication and its frames through recording
// fakes of IDXGIOutput5 and IDXGIOutputDuplication, the frames' textures real
// ones of Wine's Direct3D 11.
#include "hdr/desktop_duplication_win32.h"

#include <d3d11.h>
#include <dxgi1_5.h>
#include <gtest/gtest.h>
#include <wrl/client.h>

#include <string>
#include <utility>
#include <vector>

using Microsoft::WRL::ComPtr;

namespace {

using Calls = std::vector<std::string>;

// IUnknown and IDXGIObject for a fake of interface I, counting its references.
template <typename I>
class FakeObject : public I {
 public:
  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID id, void** object) override {
    if (id != __uuidof(IUnknown) && id != __uuidof(I)) {
      *object = nullptr;
      return E_NOINTERFACE;
    }
    *object = static_cast<I*>(this);
    AddRef();
    return S_OK;
  }
  ULONG STDMETHODCALLTYPE AddRef() override { return ++references_; }
  ULONG STDMETHODCALLTYPE Release() override {
    const ULONG left = --references_;
    if (left == 0) delete this;
    return left;
  }
  HRESULT STDMETHODCALLTYPE SetPrivateData(REFGUID, UINT, const void*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE SetPrivateDataInterface(REFGUID, const IUnknown*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE GetPrivateData(REFGUID, UINT*, void*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE GetParent(REFIID, void**) override { return E_NOTIMPL; }

 protected:
  virtual ~FakeObject() = default;

 private:
  ULONG references_ = 1;
};

// What each AcquireNextFrame gives: its answer, and the frame's time of the
// last present (0: only the pointer moved).
struct Acquired {
  HRESULT answer;
  LONGLONG lastPresentTime;
};

class FakeDuplication : public FakeObject<IDXGIOutputDuplication> {
 public:
  FakeDuplication(Calls& calls, DXGI_MODE_ROTATION rotation, ComPtr<IDXGIResource> desktop,
                  std::vector<Acquired> frames)
      : calls_(calls), rotation_(rotation), desktop_(std::move(desktop)), frames_(std::move(frames)) {}

  void STDMETHODCALLTYPE GetDesc(DXGI_OUTDUPL_DESC* description) override {
    *description = {};
    description->Rotation = rotation_;
  }
  HRESULT STDMETHODCALLTYPE AcquireNextFrame(UINT waitMs, DXGI_OUTDUPL_FRAME_INFO* info,
                                             IDXGIResource** resource) override {
    calls_.push_back("acquire within " + std::to_string(waitMs) + " ms");
    *info = {};
    *resource = nullptr;
    if (next_ >= frames_.size()) return DXGI_ERROR_WAIT_TIMEOUT;
    const Acquired frame = frames_[next_++];
    if (FAILED(frame.answer)) return frame.answer;
    info->LastPresentTime.QuadPart = frame.lastPresentTime;
    desktop_.CopyTo(resource);
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE GetFrameDirtyRects(UINT, RECT*, UINT*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE GetFrameMoveRects(UINT, DXGI_OUTDUPL_MOVE_RECT*, UINT*) override {
    return E_NOTIMPL;
  }
  HRESULT STDMETHODCALLTYPE GetFramePointerShape(UINT, void*, UINT*,
                                                 DXGI_OUTDUPL_POINTER_SHAPE_INFO*) override {
    return E_NOTIMPL;
  }
  HRESULT STDMETHODCALLTYPE MapDesktopSurface(DXGI_MAPPED_RECT*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE UnMapDesktopSurface() override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE ReleaseFrame() override {
    calls_.push_back("release frame");
    return S_OK;
  }

 private:
  Calls& calls_;
  DXGI_MODE_ROTATION rotation_;
  ComPtr<IDXGIResource> desktop_;
  std::vector<Acquired> frames_;
  size_t next_ = 0;
};

// An output whose duplication is the fake above, or refused; the formats it
// was asked for kept.
class FakeOutput : public FakeObject<IDXGIOutput5> {
 public:
  FakeOutput(Calls& calls, HRESULT answer, FakeDuplication* duplication)
      : calls_(calls), answer_(answer), duplication_(duplication) {}
  ~FakeOutput() override {
    if (duplication_) duplication_->Release();
  }
  std::vector<DXGI_FORMAT> formats;

  HRESULT STDMETHODCALLTYPE DuplicateOutput1(IUnknown*, UINT, UINT count, const DXGI_FORMAT* asked,
                                             IDXGIOutputDuplication** duplication) override {
    calls_.push_back("duplicate");
    formats.assign(asked, asked + count);
    *duplication = nullptr;
    if (FAILED(answer_)) return answer_;
    duplication_->AddRef();
    *duplication = duplication_;
    return S_OK;
  }

  HRESULT STDMETHODCALLTYPE GetDesc(DXGI_OUTPUT_DESC*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE GetDisplayModeList(DXGI_FORMAT, UINT, UINT*, DXGI_MODE_DESC*) override {
    return E_NOTIMPL;
  }
  HRESULT STDMETHODCALLTYPE FindClosestMatchingMode(const DXGI_MODE_DESC*, DXGI_MODE_DESC*,
                                                    IUnknown*) override {
    return E_NOTIMPL;
  }
  HRESULT STDMETHODCALLTYPE WaitForVBlank() override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE TakeOwnership(IUnknown*, WINBOOL) override { return E_NOTIMPL; }
  void STDMETHODCALLTYPE ReleaseOwnership() override {}
  HRESULT STDMETHODCALLTYPE GetGammaControlCapabilities(DXGI_GAMMA_CONTROL_CAPABILITIES*) override {
    return E_NOTIMPL;
  }
  HRESULT STDMETHODCALLTYPE SetGammaControl(const DXGI_GAMMA_CONTROL*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE GetGammaControl(DXGI_GAMMA_CONTROL*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE SetDisplaySurface(IDXGISurface*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE GetDisplaySurfaceData(IDXGISurface*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE GetFrameStatistics(DXGI_FRAME_STATISTICS*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE GetDisplayModeList1(DXGI_FORMAT, UINT, UINT*, DXGI_MODE_DESC1*) override {
    return E_NOTIMPL;
  }
  HRESULT STDMETHODCALLTYPE FindClosestMatchingMode1(const DXGI_MODE_DESC1*, DXGI_MODE_DESC1*,
                                                     IUnknown*) override {
    return E_NOTIMPL;
  }
  HRESULT STDMETHODCALLTYPE GetDisplaySurfaceData1(IDXGIResource*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE DuplicateOutput(IUnknown*, IDXGIOutputDuplication**) override {
    return E_NOTIMPL;
  }
  WINBOOL STDMETHODCALLTYPE SupportsOverlays() override { return FALSE; }
  HRESULT STDMETHODCALLTYPE CheckOverlaySupport(DXGI_FORMAT, IUnknown*, UINT*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE CheckOverlayColorSpaceSupport(DXGI_FORMAT, DXGI_COLOR_SPACE_TYPE, IUnknown*,
                                                          UINT*) override {
    return E_NOTIMPL;
  }

 private:
  Calls& calls_;
  HRESULT answer_;
  FakeDuplication* duplication_;
};

struct Device {
  ComPtr<ID3D11Device> device;
  ComPtr<ID3D11DeviceContext> context;
};

bool MakeDevice(Device& made) {
  for (D3D_DRIVER_TYPE type : {D3D_DRIVER_TYPE_HARDWARE, D3D_DRIVER_TYPE_WARP})
    if (SUCCEEDED(D3D11CreateDevice(nullptr, type, nullptr, 0, nullptr, 0, D3D11_SDK_VERSION,
                                    made.device.GetAddressOf(), nullptr, made.context.GetAddressOf())))
      return true;
  return false;
}

// A 2x2 desktop texture in the format, as a duplicated frame gives it.
ComPtr<IDXGIResource> Desktop(ID3D11Device& device, DXGI_FORMAT format) {
  D3D11_TEXTURE2D_DESC description = {};
  description.Width = description.Height = 2;
  description.MipLevels = description.ArraySize = 1;
  description.Format = format;
  description.SampleDesc.Count = 1;
  description.Usage = D3D11_USAGE_DEFAULT;
  description.BindFlags = D3D11_BIND_SHADER_RESOURCE;
  ComPtr<ID3D11Texture2D> texture;
  ComPtr<IDXGIResource> resource;
  if (FAILED(device.CreateTexture2D(&description, nullptr, texture.GetAddressOf())) ||
      FAILED(texture.As(&resource)))
    return nullptr;
  return resource;
}

// The duplication is asked for half floats and for 8-bit BGRA, which DXGI
// wants always offered, and comes turned as its own description says.
TEST(DesktopDuplication, AsksForBothFormatsAndTakesItsTurnFromItsDescription) {
  const struct {
    DXGI_MODE_ROTATION rotation;
    Turn turn;
  } cases[] = {{DXGI_MODE_ROTATION_IDENTITY, Turn::None},
               {DXGI_MODE_ROTATION_UNSPECIFIED, Turn::None},
               {DXGI_MODE_ROTATION_ROTATE90, Turn::Quarter},
               {DXGI_MODE_ROTATION_ROTATE180, Turn::Half},
               {DXGI_MODE_ROTATION_ROTATE270, Turn::ThreeQuarters}};
  for (const auto& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.rotation));
    Calls calls;
    ComPtr<FakeOutput> output;
    output.Attach(new FakeOutput(calls, S_OK, new FakeDuplication(calls, c.rotation, nullptr, {})));
    const HdrStep<HdrDuplication> duplication = DuplicateOutput(*output.Get(), nullptr, nullptr);
    ASSERT_NE(duplication.thing, nullptr) << duplication.failure.Text();
    EXPECT_EQ(output->formats,
              (std::vector<DXGI_FORMAT>{DXGI_FORMAT_R16G16B16A16_FLOAT, DXGI_FORMAT_B8G8R8A8_UNORM}));
    EXPECT_EQ(duplication.thing->Turned(), c.turn);
  }
}

TEST(DesktopDuplication, ARefusalIsTheCallAndItsAnswer) {
  Calls calls;
  ComPtr<FakeOutput> output;
  output.Attach(new FakeOutput(calls, E_ACCESSDENIED, nullptr));
  const HdrStep<HdrDuplication> duplication = DuplicateOutput(*output.Get(), nullptr, nullptr);
  EXPECT_EQ(duplication.thing, nullptr);
  EXPECT_EQ(duplication.failure.Text(), "DuplicateOutput1 0x80070005");
}

// Each frame taken is given back when its object goes, and only a frame taken;
// one with no time of a present only moved the pointer; a desktop not in half
// floats (the display's HDR turned off since) gives no pixels.
TEST(DesktopDuplication, FramesAreGivenBackAndTellAPictureFromAPointersMove) {
  Device made;
  if (!MakeDevice(made)) GTEST_SKIP() << "no Direct3D 11 device under this Wine";
  for (DXGI_FORMAT format : {DXGI_FORMAT_R16G16B16A16_FLOAT, DXGI_FORMAT_B8G8R8A8_UNORM}) {
    SCOPED_TRACE(static_cast<int>(format));
    ComPtr<IDXGIResource> desktop = Desktop(*made.device.Get(), format);
    ASSERT_NE(desktop, nullptr);
    Calls calls;
    ComPtr<FakeOutput> output;
    output.Attach(
        new FakeOutput(calls, S_OK,
                       new FakeDuplication(calls, DXGI_MODE_ROTATION_IDENTITY, desktop,
                                           {{S_OK, 0}, {S_OK, 1234}, {DXGI_ERROR_ACCESS_LOST, 0}})));
    HdrStep<HdrDuplication> duplication = DuplicateOutput(*output.Get(), made.device, made.context);
    ASSERT_NE(duplication.thing, nullptr);
    {
      HdrStep<HdrFrame> pointer = duplication.thing->NextFrame(300);
      ASSERT_NE(pointer.thing, nullptr);
      EXPECT_FALSE(pointer.thing->HasImage());
    }
    {
      HdrStep<HdrFrame> picture = duplication.thing->NextFrame(250);
      ASSERT_NE(picture.thing, nullptr);
      EXPECT_TRUE(picture.thing->HasImage());
      const HdrStep<HdrPixels> pixels = picture.thing->Pixels();
      if (format == DXGI_FORMAT_R16G16B16A16_FLOAT) {
        ASSERT_NE(pixels.thing, nullptr) << pixels.failure.Text();
        EXPECT_EQ(pixels.thing->Frame().width, 2);
      } else {
        EXPECT_EQ(pixels.thing, nullptr);
        EXPECT_EQ(pixels.failure.Text(), "a frame not in half floats");
      }
    }
    const HdrStep<HdrFrame> lost = duplication.thing->NextFrame(100);
    EXPECT_EQ(lost.thing, nullptr);
    EXPECT_EQ(lost.failure.Text(), "AcquireNextFrame 0x887A0026");
    EXPECT_EQ(calls, (Calls{"duplicate", "acquire within 300 ms", "release frame", "acquire within 250 ms",
                            "release frame", "acquire within 100 ms"}));
  }
}

}  // namespace
