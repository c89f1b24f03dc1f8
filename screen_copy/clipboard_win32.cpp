#include "screen_copy/clipboard_win32.h"

#include <cstring>

#include "base/unique_handle.h"
#include "pictures/bmp_writer.h"

namespace {
struct GlobalFreeRelease {
  void operator()(HGLOBAL memory) const { GlobalFree(memory); }
};
using UniqueGlobal = UniqueHandle<HGLOBAL, GlobalFreeRelease>;

class OpenClipboardScope {
 public:
  ~OpenClipboardScope() { CloseClipboard(); }
};

using Result = CapturePlatform::ClipboardResult;

// The header and the picture's storage, the same bytes as a BMP file after its
// first 14; nullptr when there is no room for them.
UniqueGlobal DibOf(const Bitmap24& picture) {
  const size_t storage = picture.StorageSize();
  UniqueGlobal data(GlobalAlloc(GMEM_MOVEABLE, kBmpInfoHeaderSize + storage));
  if (!data) return data;
  uint8_t* bytes = static_cast<uint8_t*>(GlobalLock(data.Get()));
  if (!bytes) return UniqueGlobal();
  PutBmpInfoHeader(picture, bytes);
  std::memcpy(bytes + kBmpInfoHeaderSize, picture.Storage(), storage);
  GlobalUnlock(data.Get());
  return data;
}
}  // namespace

Result PutDibOnClipboard(HWND owner, const Bitmap24& picture) {
  if (!OpenClipboard(owner)) return Result::Held;
  OpenClipboardScope open;
  // Made while the clipboard is held, so that a clipboard that stays held costs
  // no copy; without room for it, what is on the clipboard stays.
  UniqueGlobal data = DibOf(picture);
  if (!data || !EmptyClipboard()) return Result::Failed;
  if (!SetClipboardData(CF_DIB, data.Get())) return Result::Failed;
  data.Abandon();  // the system's now
  return Result::Done;
}
