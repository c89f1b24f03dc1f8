// The least a silent screen capture can do, as the yardstick for quarvelin.exe /s:
// the screen's DC, a 24-bit DIB section, one blit, libjpeg-turbo at quality 100
// (or the BMP headers, or libpng at its defaults), one file, exit. "none" only
// starts and ends. With "clipboard" the picture then goes on the clipboard the
// least way there is: one CF_DIB block, the same bytes, from a message-only window.
// With "allscreens" it copies the whole virtual screen instead of the primary one.
//   bare_capture jpg|bmp|png|none FILE [clipboard|allscreens]
#include <windows.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "base/handles_win32.h"
#include "bench/bare_jpeg.h"
#include "bench/bare_png.h"

namespace {

using UniqueFile = UniqueKernelHandle;

struct FreeRelease {
  void operator()(unsigned char* bytes) const { std::free(bytes); }
};
using UniqueJpegBuffer = UniqueHandle<unsigned char*, FreeRelease>;

void WriteFileOnce(const char* path, const void* head, DWORD headSize, const void* body, DWORD bodySize) {
  HANDLE opened = CreateFileA(path, GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (opened == INVALID_HANDLE_VALUE) std::exit(2);
  UniqueFile file(opened);
  DWORD written = 0;
  if (headSize && !WriteFile(file.Get(), head, headSize, &written, nullptr)) std::exit(2);
  if (!WriteFile(file.Get(), body, bodySize, &written, nullptr)) std::exit(2);
}

void SaveJpeg(const char* path, const uint8_t* bits, int width, int height, size_t stride) {
  unsigned char* buffer = nullptr;
  unsigned long size = 0;
  BareJpegEncode(bits, width, height, stride, &buffer, &size);
  UniqueJpegBuffer owned(buffer);
  WriteFileOnce(path, nullptr, 0, buffer, size);
}

void SaveBmp(const char* path, const uint8_t* bits, int width, int height, size_t stride) {
  const DWORD pixels = static_cast<DWORD>(stride * height);
  uint8_t head[54] = {'B', 'M'};
  const uint32_t fileSize = 54 + pixels, offset = 54, infoSize = 40, imageWidth = width, imageHeight = height;
  const uint16_t planes = 1, bitCount = 24;
  std::memcpy(head + 2, &fileSize, 4);
  std::memcpy(head + 10, &offset, 4);
  std::memcpy(head + 14, &infoSize, 4);
  std::memcpy(head + 18, &imageWidth, 4);
  std::memcpy(head + 22, &imageHeight, 4);
  std::memcpy(head + 26, &planes, 2);
  std::memcpy(head + 28, &bitCount, 2);
  std::memcpy(head + 34, &pixels, 4);
  WriteFileOnce(path, head, sizeof head, bits, pixels);
}

struct GlobalFreeRelease {
  void operator()(HGLOBAL memory) const { GlobalFree(memory); }
};
using UniqueGlobal = UniqueHandle<HGLOBAL, GlobalFreeRelease>;

void PutOnClipboard(const BITMAPINFOHEADER& header, const uint8_t* bits, size_t size) {
  UniqueWindow owner(
      CreateWindowExW(0, L"STATIC", L"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, nullptr, nullptr));
  if (!owner || !OpenClipboard(owner.Get())) std::exit(4);
  UniqueGlobal block(GlobalAlloc(GMEM_MOVEABLE, sizeof header + size));
  auto* bytes = block ? static_cast<uint8_t*>(GlobalLock(block.Get())) : nullptr;
  if (bytes) {
    std::memcpy(bytes, &header, sizeof header);
    std::memcpy(bytes + sizeof header, bits, size);
    GlobalUnlock(block.Get());
  }
  const bool done = bytes && EmptyClipboard() && SetClipboardData(CF_DIB, block.Get());
  CloseClipboard();
  if (!done) std::exit(4);
  block.Abandon();
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3) return 1;
  const std::string mode = argv[1];
  if (mode == "none") return 0;
  const bool allScreens = argc > 3 && std::string(argv[3]) == "allscreens";
  const int left = allScreens ? GetSystemMetrics(SM_XVIRTUALSCREEN) : 0;
  const int top = allScreens ? GetSystemMetrics(SM_YVIRTUALSCREEN) : 0;
  const int width = GetSystemMetrics(allScreens ? SM_CXVIRTUALSCREEN : SM_CXSCREEN);
  const int height = GetSystemMetrics(allScreens ? SM_CYVIRTUALSCREEN : SM_CYSCREEN);
  const size_t stride = (static_cast<size_t>(width) * 24 + 31) / 32 * 4;
  WindowDC screen(nullptr, GetDC(nullptr));
  BITMAPINFO info = {};
  info.bmiHeader.biSize = sizeof info.bmiHeader;
  info.bmiHeader.biWidth = width;
  info.bmiHeader.biHeight = height;
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 24;
  info.bmiHeader.biCompression = BI_RGB;
  void* bits = nullptr;
  UniqueBitmap dib(CreateDIBSection(screen.Get(), &info, DIB_RGB_COLORS, &bits, nullptr, 0));
  UniqueMemoryDC surface(CreateCompatibleDC(screen.Get()));
  if (!dib || !surface) return 3;
  {
    SelectedObject selected(surface.Get(), dib.Get());
    BitBlt(surface.Get(), 0, 0, width, height, screen.Get(), left, top, SRCCOPY);
    GdiFlush();
  }
  const auto* pixels = static_cast<const uint8_t*>(bits);
  if (mode == "jpg") {
    SaveJpeg(argv[2], pixels, width, height, stride);
  } else if (mode == "png") {
    FILE* file = std::fopen(argv[2], "wb");
    if (!file) return 2;
    const bool written = BarePngWrite(file, pixels, width, height, stride);
    if (std::fclose(file) != 0 || !written) return 2;
  } else {
    SaveBmp(argv[2], pixels, width, height, stride);
  }
  if (argc > 3 && std::string(argv[3]) == "clipboard")
    PutOnClipboard(info.bmiHeader, pixels, stride * height);
  return 0;
}
