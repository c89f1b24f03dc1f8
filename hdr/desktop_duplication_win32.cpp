#include "hdr/desktop_duplication_win32.h"

#include <dxgi1_5.h>

#include <climits>
#include <cstdio>
#include <utility>

#include "hdr/hdr_dlls_win32.h"

using Microsoft::WRL::ComPtr;

namespace {

// Notes a failed call, as "DuplicateOutput1 0x887A0004"; false.
bool Failed(HRESULT result, const char* call, std::string& failure) {
  if (SUCCEEDED(result)) return false;
  char text[80];
  std::snprintf(text, sizeof text, "%s 0x%08lX", call, static_cast<unsigned long>(result));
  failure = text;
  return true;
}

// A frame held from AcquireNextFrame until the object goes.
class Win32HdrFrame : public HdrFrame {
 public:
  Win32HdrFrame(ComPtr<IDXGIOutputDuplication> duplication, ComPtr<ID3D11Device> device,
                ComPtr<ID3D11DeviceContext> context, std::string& failure)
      : duplication_(std::move(duplication)),
        device_(std::move(device)),
        context_(std::move(context)),
        failure_(failure) {}
  ~Win32HdrFrame() override {
    if (held_) duplication_->ReleaseFrame();
  }
  Win32HdrFrame(const Win32HdrFrame&) = delete;
  Win32HdrFrame& operator=(const Win32HdrFrame&) = delete;

  bool Acquire(uint32_t waitMs) {
    DXGI_OUTDUPL_FRAME_INFO info = {};
    if (Failed(duplication_->AcquireNextFrame(waitMs, &info, resource_.GetAddressOf()), "AcquireNextFrame",
               failure_))
      return false;
    held_ = true;
    // No time of the last present: the desktop image was not updated, and on
    // some systems the first frame then holds no picture at all.
    hasImage_ = info.LastPresentTime.QuadPart != 0;
    return resource_ != nullptr;
  }

  bool HasImage() const override { return hasImage_; }

  std::unique_ptr<HdrPixels> Pixels() override {
    ComPtr<ID3D11Texture2D> texture;
    if (Failed(resource_.As(&texture), "QueryInterface(ID3D11Texture2D)", failure_)) return nullptr;
    return MappedHalfFloatTexture::Read(*device_.Get(), *context_.Get(), *texture.Get(), failure_);
  }

 private:
  ComPtr<IDXGIOutputDuplication> duplication_;
  ComPtr<ID3D11Device> device_;
  ComPtr<ID3D11DeviceContext> context_;
  std::string& failure_;
  ComPtr<IDXGIResource> resource_;
  bool held_ = false;
  bool hasImage_ = false;
};

class Win32HdrDuplication : public HdrDuplication {
 public:
  Win32HdrDuplication(ComPtr<ID3D11Device> device, ComPtr<ID3D11DeviceContext> context,
                      ComPtr<IDXGIOutputDuplication> duplication, bool rotated, std::string& failure)
      : device_(std::move(device)),
        context_(std::move(context)),
        duplication_(std::move(duplication)),
        rotated_(rotated),
        failure_(failure) {}

  bool Rotated() const override { return rotated_; }

  std::unique_ptr<HdrFrame> NextFrame(uint32_t waitMs) override {
    // Made before the frame is taken, so that a frame taken is always given back.
    auto frame = std::make_unique<Win32HdrFrame>(duplication_, device_, context_, failure_);
    if (!frame->Acquire(waitMs)) return nullptr;
    return frame;
  }

 private:
  ComPtr<ID3D11Device> device_;
  ComPtr<ID3D11DeviceContext> context_;
  ComPtr<IDXGIOutputDuplication> duplication_;
  bool rotated_;
  std::string& failure_;
};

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

std::unique_ptr<MappedHalfFloatTexture> MappedHalfFloatTexture::Read(ID3D11Device& device,
                                                                     ID3D11DeviceContext& context,
                                                                     ID3D11Texture2D& texture,
                                                                     std::string& failure) {
  D3D11_TEXTURE2D_DESC description = {};
  texture.GetDesc(&description);
  if (description.Format != DXGI_FORMAT_R16G16B16A16_FLOAT || description.SampleDesc.Count != 1 ||
      description.Width > INT32_MAX || description.Height > INT32_MAX) {
    failure = "a frame not in half floats";
    return nullptr;
  }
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
  if (Failed(device.CreateTexture2D(&copy, nullptr, staging.GetAddressOf()), "CreateTexture2D", failure))
    return nullptr;
  context.CopySubresourceRegion(staging.Get(), 0, 0, 0, 0, &texture, 0, nullptr);
  D3D11_MAPPED_SUBRESOURCE mapped = {};
  if (Failed(context.Map(staging.Get(), 0, D3D11_MAP_READ, 0, &mapped), "Map", failure)) return nullptr;
  // Owned from here: unmapped by the destructor, the object's own allocation included.
  struct Unmap {
    ID3D11DeviceContext* context;
    ID3D11Texture2D* staging;
    ~Unmap() {
      if (context) context->Unmap(staging, 0);
    }
  } unmap = {&context, staging.Get()};
  auto pixels = std::unique_ptr<MappedHalfFloatTexture>(
      new MappedHalfFloatTexture(&context, staging, mapped, static_cast<int32_t>(description.Width),
                                 static_cast<int32_t>(description.Height)));
  unmap.context = nullptr;
  return pixels;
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

std::unique_ptr<HdrDuplication> DuplicateDisplay(const HdrDisplay& display, std::string& failure) {
  ComPtr<IDXGIFactory1> factory;
  if (Failed(lazy::CreateDXGIFactory1(IID_PPV_ARGS(factory.GetAddressOf())), "CreateDXGIFactory1", failure))
    return nullptr;
  ComPtr<IDXGIAdapter1> adapter;
  ComPtr<IDXGIOutput> output;
  DXGI_OUTPUT_DESC description = {};
  if (!FindOutput(*factory.Get(), display, adapter, output, description)) {
    failure = "no DXGI output shows the display";
    return nullptr;
  }
  // Its place as the capture has it, or the frame's pixels would land elsewhere.
  if (!SameRect(description.DesktopCoordinates, display.place)) {
    failure = "the DXGI output is elsewhere";
    return nullptr;
  }
  ComPtr<IDXGIOutput5> output5;
  if (Failed(output.As(&output5), "QueryInterface(IDXGIOutput5)", failure)) return nullptr;
  // The duplication's device must be of the adapter the display is on.
  ComPtr<ID3D11Device> device;
  ComPtr<ID3D11DeviceContext> context;
  if (Failed(
          lazy::D3D11CreateDevice(adapter.Get(), D3D_DRIVER_TYPE_UNKNOWN, nullptr, 0, nullptr, 0,
                                  D3D11_SDK_VERSION, device.GetAddressOf(), nullptr, context.GetAddressOf()),
          "D3D11CreateDevice", failure))
    return nullptr;
  const DXGI_FORMAT halfFloats = DXGI_FORMAT_R16G16B16A16_FLOAT;
  ComPtr<IDXGIOutputDuplication> duplication;
  if (Failed(output5->DuplicateOutput1(device.Get(), 0, 1, &halfFloats, duplication.GetAddressOf()),
             "DuplicateOutput1", failure))
    return nullptr;
  const bool rotated = description.Rotation != DXGI_MODE_ROTATION_IDENTITY &&
                       description.Rotation != DXGI_MODE_ROTATION_UNSPECIFIED;
  return std::make_unique<Win32HdrDuplication>(std::move(device), std::move(context), std::move(duplication),
                                               rotated, failure);
}
