#include <windows.h>
// After windows.h, which they rely on.
#include <wincodec.h>
#include <wrl/client.h>

#include <stdexcept>

#include "base/com_apartment_win32.h"
#include "base/text.h"
#include "tests/support/png_reader.h"

using Microsoft::WRL::ComPtr;

namespace {
void Check(HRESULT result, const char* step) {
  if (FAILED(result)) throw std::runtime_error(std::string(step) + " failed: " + std::to_string(result));
}

}  // namespace

DecodedPng DecodePngFile(const std::string& path) {
  ComApartment com;
  DecodedPng decoded;
  {
    ComPtr<IWICImagingFactory> factory;
    Check(CoCreateInstance(CLSID_WICImagingFactory, nullptr, CLSCTX_INPROC_SERVER, IID_PPV_ARGS(&factory)),
          "creating the imaging factory");
    ComPtr<IWICBitmapDecoder> decoder;
    Check(factory->CreateDecoderFromFilename(Utf8ToWide(path).c_str(), nullptr, GENERIC_READ,
                                             WICDecodeMetadataCacheOnDemand, &decoder),
          "opening the picture");
    GUID container = {};
    Check(decoder->GetContainerFormat(&container), "reading the container format");
    if (container != GUID_ContainerFormatPng) throw std::runtime_error("not a PNG file");
    ComPtr<IWICBitmapFrameDecode> frame;
    Check(decoder->GetFrame(0, &frame), "reading the frame");
    WICPixelFormatGUID format = {};
    Check(frame->GetPixelFormat(&format), "reading the pixel format");
    // WIC names 8-bit RGB PNG pictures by the order it hands their bytes out in.
    if (format != GUID_WICPixelFormat24bppBGR) throw std::runtime_error("not an 8-bit RGB picture");
    UINT width = 0, height = 0;
    Check(frame->GetSize(&width, &height), "reading the size");
    decoded.width = static_cast<int32_t>(width);
    decoded.height = static_cast<int32_t>(height);
    decoded.rgb.resize(size_t{width} * height * 3);
    Check(frame->CopyPixels(nullptr, width * 3, static_cast<UINT>(decoded.rgb.size()), decoded.rgb.data()),
          "decoding the pixels");
  }
  for (size_t i = 0; i < decoded.rgb.size(); i += 3) std::swap(decoded.rgb[i], decoded.rgb[i + 2]);
  return decoded;
}
