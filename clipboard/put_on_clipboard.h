#pragma once
// The picture put on the clipboard once its file is written, with patience for
// a clipboard another program holds open for a moment (a clipboard manager
// reading what it just got).
#include <cstdint>
#include <string>

#include "base/errors.h"
#include "clipboard/clipboard.h"
#include "pictures/bitmap24.h"

// The picture was saved but could not be put on the clipboard; the message
// names the file.
class EClipboardError : public Exception {
 public:
  using Exception::Exception;
};

namespace messages {
// The picture's file, which is kept.
inline constexpr const char* kClipboardFailed =
    "ファイル %s に保存しましたが、クリップボードにコピーできません";
}  // namespace messages

// A held clipboard is asked again every 20 ms for about half a second.
constexpr uint32_t kClipboardPatienceMs = 500;
constexpr uint32_t kClipboardRetryMs = 20;

// Raises EClipboardError naming savedFile when the clipboard stays held or the
// system refuses the picture.
void PutOnClipboard(Clipboard& clipboard, const Bitmap24& picture, const std::string& savedFile);
