#pragma once
// The picture, its file's path or both put on the clipboard once the file is
// written, with patience for a clipboard another program holds open for a
// moment (a clipboard manager reading what it just got).
#include <cstdint>
#include <string>

#include "base/errors.h"
#include "clipboard/clipboard.h"
#include "pictures/bitmap24.h"

using ClipboardTries = Clipboard::Tries;

// The picture was saved but could not be put on the clipboard; the message
// names the file, and the tries say what the clipboard answered.
class EClipboardError : public Exception {
 public:
  EClipboardError(const std::string& message, const ClipboardTries& tries)
      : Exception(message), tries_(tries) {}
  const ClipboardTries& Tries() const { return tries_; }

 private:
  ClipboardTries tries_;
};

namespace messages {
// The picture's file, which is kept.
inline constexpr const char* kClipboardFailed =
    "ファイル %s に保存しましたが、クリップボードにコピーできません";
}  // namespace messages

// A held clipboard is asked again every 20 ms for half a second after its first
// answer, and at least ten times in all: on a machine so slow that a try takes
// a good part of that time, the patience still gives the holder a few chances.
constexpr uint32_t kClipboardPatienceMs = 500;
constexpr uint32_t kClipboardRetryMs = 20;
constexpr int kClipboardLeastTries = 10;

// Returns the tries it took, which the clipboard is told of too. Raises EClipboardError naming savedFile when
// the clipboard stays held or the system refuses the picture.
ClipboardTries PutOnClipboard(Clipboard& clipboard, const ClipboardContent& content,
                              const std::string& savedFile);
