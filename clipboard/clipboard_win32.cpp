#include "clipboard/clipboard_win32.h"

#include <cstring>
#include <string>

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

// A class of the program's own for the owner: a system class such as STATIC
// would load the common controls, which the manifest names, into a silent run.
const wchar_t* OwnerClass() {
  static const wchar_t* const name = [] {
    WNDCLASSW windowClass = {};
    windowClass.lpfnWndProc = DefWindowProcW;
    windowClass.hInstance = GetModuleHandleW(nullptr);
    windowClass.lpszClassName = L"QuarvelinClipboardOwner";
    RegisterClassW(&windowClass);  // or registered already
    return windowClass.lpszClassName;
  }();
  return name;
}
}  // namespace

Answer PutDibOnClipboard(HWND owner, const Bitmap24& picture, ClipboardFailure* failure) {
  auto failed = [failure](const char* call, Answer answer) {
    if (failure) *failure = {call, GetLastError()};
    return answer;
  };
  if (!OpenClipboard(owner)) return failed("OpenClipboard", Answer::Held);
  OpenClipboardScope open;
  // Made while the clipboard is held, so that a clipboard that stays held costs
  // no copy; without room for it, what is on the clipboard stays.
  UniqueGlobal data;
  if (!picture.Empty() && !(data = DibOf(picture))) return failed("GlobalAlloc", Answer::Refused);
  if (!EmptyClipboard()) return failed("EmptyClipboard", Answer::Refused);
  if (picture.Empty()) return Answer::Done;
  if (!SetClipboardData(CF_DIB, data.Get())) return failed("SetClipboardData", Answer::Refused);
  data.Abandon();  // the system's now
  return Answer::Done;
}

Win32Clipboard::~Win32Clipboard() {
  const std::string account = Account();
  if (!account.empty()) OutputDebugStringA((std::string(kProductName) + ": " + account + "\n").c_str());
}

Answer Win32Clipboard::TryPut(const Bitmap24& picture) {
  // A message-only window: it is never shown and takes no part in the desktop.
  if (!owner_)
    owner_.Reset(CreateWindowExW(0, OwnerClass(), Utf8ToWide(kProductName).c_str(), 0, 0, 0, 0, 0,
                                 HWND_MESSAGE, nullptr, GetModuleHandleW(nullptr), nullptr));
  if (!owner_) {
    lastFailure_ = {"CreateWindowExW", GetLastError()};
    last_ = Answer::Refused;
  } else {
    last_ = PutDibOnClipboard(owner_.Get(), picture, &lastFailure_);
  }
  lastTry_ = GetTickCount();
  if (tries_++ == 0) firstTry_ = lastTry_;
  // The picture stays on the clipboard when its owner goes; no other program
  // then has to wait on this one, which handles no messages, to empty it.
  if (last_ != Answer::Held) owner_.Reset();
  return last_;
}

std::string Win32Clipboard::Account() const {
  if (tries_ == 0 || (tries_ == 1 && last_ == Answer::Done)) return std::string();
  const char* last = last_ == Answer::Done ? "done" : last_ == Answer::Held ? "held" : "refused";
  std::string account = "the clipboard answered " + std::to_string(tries_) + " times in " +
                        std::to_string(lastTry_ - firstTry_) + " ms, the last time " + last;
  if (lastFailure_.call)
    account += "; the last failure: " + std::string(lastFailure_.call) + ", error " +
               std::to_string(lastFailure_.error);
  return account;
}

uint32_t Win32Clipboard::Milliseconds() {
  return GetTickCount();
}

void Win32Clipboard::Sleep(uint32_t milliseconds) {
  ::Sleep(milliseconds);
}
