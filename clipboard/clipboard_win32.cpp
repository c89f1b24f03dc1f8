#include "clipboard/clipboard_win32.h"

#include <cstring>

#include "base/product.h"
#include "base/text.h"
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

using Answer = Clipboard::Answer;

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

Answer PutDibOnClipboard(HWND owner, const Bitmap24& picture) {
  if (!OpenClipboard(owner)) return Answer::Held;
  OpenClipboardScope open;
  // Made while the clipboard is held, so that a clipboard that stays held costs
  // no copy; without room for it, what is on the clipboard stays.
  UniqueGlobal data;
  if (!picture.Empty() && !(data = DibOf(picture))) return Answer::Refused;
  if (!EmptyClipboard()) return Answer::Refused;
  if (picture.Empty()) return Answer::Done;
  if (!SetClipboardData(CF_DIB, data.Get())) return Answer::Refused;
  data.Abandon();  // the system's now
  return Answer::Done;
}

Answer Win32Clipboard::TryPut(const Bitmap24& picture) {
  // A message-only window: it is never shown and takes no part in the desktop.
  if (!owner_)
    owner_.Reset(CreateWindowExW(0, L"STATIC", Utf8ToWide(kProductName).c_str(), 0, 0, 0, 0, 0, HWND_MESSAGE,
                                 nullptr, GetModuleHandleW(nullptr), nullptr));
  if (!owner_) return Answer::Refused;
  const Answer answer = PutDibOnClipboard(owner_.Get(), picture);
  // The picture stays on the clipboard when its owner goes; no other program
  // then has to wait on this one, which handles no messages, to empty it.
  if (answer != Answer::Held) owner_.Reset();
  return answer;
}

uint32_t Win32Clipboard::Milliseconds() {
  return GetTickCount();
}

void Win32Clipboard::Sleep(uint32_t milliseconds) {
  ::Sleep(milliseconds);
}
