#include "clipboard/clipboard_win32.h"

#include <shlobj.h>

#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include "base/handles_win32.h"
#include "base/message_wait_win32.h"
#include "base/product.h"
#include "base/text.h"
#include "base/wide_path_win32.h"
#include "pictures/bmp_writer.h"

namespace {
class OpenClipboardScope {
 public:
  ~OpenClipboardScope() { CloseClipboard(); }
};

using Answer = Clipboard::Answer;

// Movable global memory of size bytes, filled by fill; nullptr when there is no
// room, with the call that failed and its error in failure (read before the
// memory is freed, which may change the error).
template <typename Fill>
UniqueGlobal GlobalData(size_t size, Fill fill, ClipboardFailure& failure) {
  UniqueGlobal data(GlobalAlloc(GMEM_MOVEABLE, size));
  if (!data) {
    failure = {"GlobalAlloc", GetLastError()};
    return data;
  }
  void* bytes = GlobalLock(data.Get());
  if (!bytes) {
    failure = {"GlobalLock", GetLastError()};
    return UniqueGlobal();
  }
  fill(static_cast<uint8_t*>(bytes));
  GlobalUnlock(data.Get());
  return data;
}

// The header and the picture's storage, the same bytes as a BMP file after its
// first 14.
UniqueGlobal DibOf(const Bitmap24& picture, ClipboardFailure& failure) {
  const size_t storage = picture.StorageSize();
  return GlobalData(
      kBmpInfoHeaderSize + storage,
      [&picture, storage](uint8_t* bytes) {
        PutBmpInfoHeader(picture, bytes);
        std::memcpy(bytes + kBmpInfoHeaderSize, picture.Storage(), storage);
      },
      failure);
}

// The text with its terminating null.
UniqueGlobal UnicodeTextOf(const std::wstring& text, ClipboardFailure& failure) {
  const size_t size = (text.size() + 1) * sizeof(wchar_t);
  return GlobalData(
      size, [&text, size](uint8_t* bytes) { std::memcpy(bytes, text.c_str(), size); }, failure);
}

// One file to paste: the list after its header, each name ended by a null and
// the list by one more.
UniqueGlobal DropFilesOf(const std::wstring& file, ClipboardFailure& failure) {
  const size_t names = (file.size() + 2) * sizeof(wchar_t);
  return GlobalData(
      sizeof(DROPFILES) + names,
      [&file, names](uint8_t* bytes) {
        DROPFILES header = {};
        header.pFiles = sizeof(DROPFILES);
        header.fWide = TRUE;
        std::memcpy(bytes, &header, sizeof header);
        std::memset(bytes + sizeof header, 0, names);
        std::memcpy(bytes + sizeof header, file.c_str(), file.size() * sizeof(wchar_t));
      },
      failure);
}

// Paste copies the file, as after Copy in a folder, rather than moving it.
UniqueGlobal CopyDropEffect(ClipboardFailure& failure) {
  const DWORD effect = DROPEFFECT_COPY;
  return GlobalData(
      sizeof effect, [effect](uint8_t* bytes) { std::memcpy(bytes, &effect, sizeof effect); }, failure);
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

Answer PutContentOnClipboard(HWND owner, const ClipboardContent& content, ClipboardFailure* failure) {
  ClipboardFailure failed;
  auto answer = [failure, &failed](Answer given) {
    if (failure && given != Answer::Done) *failure = failed;
    return given;
  };
  auto systemFailed = [&failed, &answer](const char* call, Answer given) {
    failed = {call, GetLastError()};
    return answer(given);
  };
  if (!OpenClipboard(owner)) return systemFailed("OpenClipboard", Answer::Held);
  OpenClipboardScope open;
  // Made while the clipboard is held, so that a clipboard that stays held costs
  // no copy; without room for all of it, what is on the clipboard stays.
  std::vector<std::pair<UINT, UniqueGlobal>> formats;
  if (content.picture && !content.picture->Empty()) {
    formats.emplace_back(CF_DIB, DibOf(*content.picture, failed));
    if (!formats.back().second) return answer(Answer::Refused);
  }
  if (!content.path.empty()) {
    const std::wstring path = FullWidePath(content.path);
    formats.emplace_back(CF_UNICODETEXT, UnicodeTextOf(path, failed));
    if (!formats.back().second) return answer(Answer::Refused);
    formats.emplace_back(CF_HDROP, DropFilesOf(path, failed));
    if (!formats.back().second) return answer(Answer::Refused);
    const UINT dropEffect = RegisterClipboardFormatW(L"Preferred DropEffect");
    if (!dropEffect) return systemFailed("RegisterClipboardFormatW", Answer::Refused);
    formats.emplace_back(dropEffect, CopyDropEffect(failed));
    if (!formats.back().second) return answer(Answer::Refused);
  }
  if (!EmptyClipboard()) return systemFailed("EmptyClipboard", Answer::Refused);
  for (auto& [format, data] : formats) {
    if (!SetClipboardData(format, data.Get())) return systemFailed("SetClipboardData", Answer::Refused);
    data.Abandon();  // the system's now
  }
  return Answer::Done;
}

Answer Win32Clipboard::TryPut(const ClipboardContent& content) {
  // A message-only window: it is never shown and takes no part in the desktop.
  if (!owner_)
    owner_.Reset(CreateWindowExW(0, OwnerClass(), Utf8ToWide(kProductName).c_str(), 0, 0, 0, 0, 0,
                                 HWND_MESSAGE, nullptr, GetModuleHandleW(nullptr), nullptr));
  if (!owner_) {
    lastFailure_ = {"CreateWindowExW", GetLastError()};
    return Answer::Refused;
  }
  const Answer answer = PutContentOnClipboard(owner_.Get(), content, &lastFailure_);
  // The content stays on the clipboard when its owner goes; no other program
  // then has to wait on this one to empty it.
  if (answer != Answer::Held) owner_.Reset();
  return answer;
}

void Win32Clipboard::Answered(const Tries& tries) {
  const std::string account = Account(tries);
  if (!account.empty()) OutputDebugStringA((std::string(kProductName) + ": " + account + "\n").c_str());
}

std::string Win32Clipboard::Account(const Tries& tries) const {
  if (tries.tries <= 1 && tries.last == Answer::Done) return std::string();
  const char* last = tries.last == Answer::Done ? "done" : tries.last == Answer::Held ? "held" : "refused";
  std::string account = "the clipboard answered " + std::to_string(tries.tries) + " times in " +
                        std::to_string(tries.milliseconds) + " ms, the last time " + last;
  if (lastFailure_.call)
    account += "; the last failure: " + std::string(lastFailure_.call) + ", error " +
               std::to_string(lastFailure_.error);
  return account;
}

uint32_t Win32Clipboard::Milliseconds() {
  return GetTickCount();
}

// The clipboard's owner window lives while a held clipboard is waited for.
void Win32Clipboard::Sleep(uint32_t milliseconds) {
  WaitAnsweringSentMessages(milliseconds);
}
