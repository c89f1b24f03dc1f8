#include "hdr/desktop_duplication_win32.h"

#include <climits>
#include <utility>

#include "hdr/hdr_dlls_win32.h"

using Microsoft::WRL::ComPtr;

namespace {

template <typename Thing>
HdrStep<Thing> Failed(const char* call, HRESULT answer = S_OK) {
  return {nullptr, {call, static_cast<int32_t>(answer)}};
}

// A frame held from AcquireNextFrame until the object goes.
class Win32HdrFrame : public HdrFrame {
 public:
  Win32HdrFrame(ComPtr<IDXGIOutputDuplication> duplication, ComPtr<ID3D11Device> device,
                ComPtr<ID3D11DeviceContext> context)
      : duplication_(std::move(duplication)), device_(std::move(device)), context_(std::move(context)) {}
  ~Win32HdrFrame() override {
    if (held_) duplication_->ReleaseFrame();
  }
  Win32HdrFrame(const Win32HdrFrame&) = delete;
  Win32HdrFrame& operator=(const Win32HdrFrame&) = delete;

  // S_OK, or what AcquireNextFrame answered (DXGI_ERROR_WAIT_TIMEOUT,
  // DXGI_ERROR_ACCESS_LOST, ...); a frame taken is held from here on.
  HRESULT Acquire(uint32_t waitMs) {
    DXGI_OUTDUPL_FRAME_INFO info = {};
    const HRESULT answer = duplication_->AcquireNextFrame(waitMs, &info, resource_.GetAddressOf());
    if (FAILED(answer)) return answer;
    held_ = true;
    // No time of the last present: the desktop image was not updated (only
    // the pointer moved), and on some systems the first frame then holds no
    // picture at all.
    hasImage_ = info.LastPresentTime.QuadPart != 0 && resource_ != nullptr;
    return S_OK;
  }

  bool HasImage() const override { return hasImage_; }

  HdrStep<HdrPixels> Pixels() override {
    ComPtr<ID3D11Texture2D> texture;
    const HRESULT answer = resource_.As(&texture);
    if (FAILED(answer)) return Failed<HdrPixels>("QueryInterface(ID3D11Texture2D)", answer);
    return MappedHalfFloatTexture::Read(*device_.Get(), *context_.Get(), *texture.Get());
  }

 private:
  ComPtr<IDXGIOutputDuplication> duplication_;
  ComPtr<ID3D11Device> device_;
  ComPtr<ID3D11DeviceContext> context_;
  ComPtr<IDXGIResource> resource_;
  bool held_ = false;
  bool hasImage_ = false;
};

class Win32HdrDuplication : public HdrDuplication {
 public:
  Win32HdrDuplication(ComPtr<ID3D11Device> device, ComPtr<ID3D11DeviceContext> context,
                      ComPtr<IDXGIOutputDuplication> duplication, Turn turned)
      : device_(std::move(device)),
        context_(std::move(context)),
        duplication_(std::move(duplication)),
        turned_(turned) {}

  Turn Turned() const override { return turned_; }

  HdrStep<HdrFrame> NextFrame(uint32_t waitMs) override {
    // Made before the frame is taken, so that a frame taken is always given back.
    auto frame = std::make_unique<Win32HdrFrame>(duplication_, device_, context_);
    const HRESULT answer = frame->Acquire(waitMs);
    if (FAILED(answer)) return Failed<HdrFrame>("AcquireNextFrame", answer);
    return {std::move(frame), {}};
  }

 private:
  ComPtr<ID3D11Device> device_;
  ComPtr<ID3D11DeviceContext> context_;
  ComPtr<IDXGIOutputDuplication> duplication_;
  Turn turned_;
};

Turn TurnOf(DXGI_MODE_ROTATION rotation) {
  switch (rotation) {
    case DXGI_MODE_ROTATION_ROTATE90:
      return Turn::Quarter;
    case DXGI_MODE_ROTATION_ROTATE180:
      return Turn::Half;
    case DXGI_MODE_ROTATION_ROTATE270:
      return Turn::ThreeQuarters;
    default:
      return Turn::None;  // DXGI_MODE_ROTATION_IDENTITY, _UNSPECIFIED
  }
}

bool SameRect(const RECT& a, const Rect& b) {
  return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

// The DXGI output that shows the display, with its adapter; false when none does.
bool FindOutput(IDXGIFactory1& factory, const HdrDisplay& display, ComPtr<IDXGIAdapter1>& adapter,
                ComPtr<IDXGIOutput>& output, DXGI_OUTPUT_DESC& description) {
  const HMONITOR monitor = reinterpret_cast<HMONITOR>(display.monitor);
  for (UINT a = 0; SUCCEEDED(factory.EnumAdapters1(a, adapter.ReleaseAndGetAddressOf())); ++a)
    for (UINT o = 0; SUCCEEDED(adapter->EnumOutputs(o, output.ReleaseAndGetAddressOf())); ++o)
      if (SUCCEEDED(output->GetDesc(&description)) && description.Monitor == monitor) return true;
  return false;
}

}  // namespace

HdrStep<HdrPixels> MappedHalfFloatTexture::Read(ID3D11Device& device, ID3D11DeviceContext& context,
                                                ID3D11Texture2D& texture) {
  D3D11_TEXTURE2D_DESC description = {};
  texture.GetDesc(&description);
  if (description.Format != DXGI_FORMAT_R16G16B16A16_FLOAT || description.SampleDesc.Count != 1 ||
      description.Width > INT32_MAX || description.Height > INT32_MAX)
    return Failed<HdrPixels>("a frame not in half floats");
  D3D11_TEXTURE2D_DESC copy = {};
  copy.Width = description.Width;
  copy.Height = description.Height;
  copy.MipLevels = 1;
  copy.ArraySize = 1;
  copy.Format = description.Format;
  copy.SampleDesc.Count = 1;
  copy.Usage = D3D11_USAGE_STAGING;
  copy.CPUAccessFlags = D3D11_CPU_ACCESS_READ;
  ComPtr<ID3D11Texture2D> staging;
  HRESULT answer = device.CreateTexture2D(&copy, nullptr, staging.GetAddressOf());
  if (FAILED(answer)) return Failed<HdrPixels>("CreateTexture2D", answer);
  context.CopySubresourceRegion(staging.Get(), 0, 0, 0, 0, &texture, 0, nullptr);
  D3D11_MAPPED_SUBRESOURCE mapped = {};
  answer = context.Map(staging.Get(), 0, D3D11_MAP_READ, 0, &mapped);
  if (FAILED(answer)) return Failed<HdrPixels>("Map", answer);
  // Owned from here: unmapped by the destructor, the object's own allocation included.
  struct Unmap {
    ID3D11DeviceContext* context;
    ID3D11Texture2D* staging;
    ~Unmap() {
      if (context) context->Unmap(staging, 0);
    }
  } unmap = {&context, staging.Get()};
  std::unique_ptr<HdrPixels> pixels(new MappedHalfFloatTexture(&context, staging, mapped,
                                                               static_cast<int32_t>(description.Width),
                                                               static_cast<int32_t>(description.Height)));
  unmap.context = nullptr;
  return {std::move(pixels), {}};
}

MappedHalfFloatTexture::MappedHalfFloatTexture(ComPtr<ID3D11DeviceContext> context,
                                               ComPtr<ID3D11Texture2D> staging,
                                               const D3D11_MAPPED_SUBRESOURCE& mapped, int32_t width,
                                               int32_t height)
    : context_(std::move(context)),
      staging_(std::move(staging)),
      mapped_(mapped),
      width_(width),
      height_(height) {}

MappedHalfFloatTexture::~MappedHalfFloatTexture() {
  context_->Unmap(staging_.Get(), 0);
}

HalfFloatFrame MappedHalfFloatTexture::Frame() const {
  return {static_cast<const uint8_t*>(mapped_.pData), mapped_.RowPitch, width_, height_};
}

HdrStep<HdrDuplication> DuplicateOutput(IDXGIOutput5& output, ComPtr<ID3D11Device> device,
                                        ComPtr<ID3D11DeviceContext> context) {
  const DXGI_FORMAT formats[] = {DXGI_FORMAT_R16G16B16A16_FLOAT, DXGI_FORMAT_B8G8R8A8_UNORM};
  ComPtr<IDXGIOutputDuplication> duplication;
  const HRESULT answer =
      output.DuplicateOutput1(device.Get(), 0, ARRAYSIZE(formats), formats, duplication.GetAddressOf());
  if (FAILED(answer)) return Failed<HdrDuplication>("DuplicateOutput1", answer);
  // The turn the frames come in, as the duplication has it.
  DXGI_OUTDUPL_DESC description = {};
  duplication->GetDesc(&description);
  return {std::make_unique<Win32HdrDuplication>(std::move(device), std::move(context), std::move(duplication),
                                                TurnOf(description.Rotation)),
          {}};
}

HdrStep<HdrDuplication> DuplicateDisplay(const HdrDisplay& display) {
  ComPtr<IDXGIFactory1> factory;
  HRESULT answer = lazy::CreateDXGIFactory1(IID_PPV_ARGS(factory.GetAddressOf()));
  if (FAILED(answer)) return Failed<HdrDuplication>("CreateDXGIFactory1", answer);
  ComPtr<IDXGIAdapter1> adapter;
  ComPtr<IDXGIOutput> output;
  DXGI_OUTPUT_DESC description = {};
  if (!FindOutput(*factory.Get(), display, adapter, output, description))
    return Failed<HdrDuplication>("no DXGI output shows the display");
  // Its place as the capture has it, or the frame's pixels would land elsewhere.
  if (!SameRect(description.DesktopCoordinates, display.place))
    return Failed<HdrDuplication>("the DXGI output is elsewhere");
  ComPtr<IDXGIOutput5> output5;
  answer = output.As(&output5);
  if (FAILED(answer)) return Failed<HdrDuplication>("QueryInterface(IDXGIOutput5)", answer);
  // The duplication's device must be of the adapter the display is on.
  ComPtr<ID3D11Device> device;
  ComPtr<ID3D11DeviceContext> context;
  answer = lazy::D3D11CreateDevice(adapter.Get(), D3D_DRIVER_TYPE_UNKNOWN, nullptr, 0, nullptr, 0,
                                   D3D11_SDK_VERSION, device.GetAddressOf(), nullptr, context.GetAddressOf());
  if (FAILED(answer)) return Failed<HdrDuplication>("D3D11CreateDevice", answer);
  return DuplicateOutput(*output5.Get(), std::move(device), std::move(context));
}
