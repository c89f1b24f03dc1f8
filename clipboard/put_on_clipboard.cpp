#include "clipboard/put_on_clipboard.h"

#include "base/messages.h"

void PutOnClipboard(Clipboard& clipboard, const Bitmap24& picture, const std::string& savedFile) {
  const uint32_t start = clipboard.Milliseconds();
  for (;;) {
    const Clipboard::Answer answer = clipboard.TryPut(picture);
    if (answer == Clipboard::Answer::Done) return;
    if (answer == Clipboard::Answer::Refused || clipboard.Milliseconds() - start >= kClipboardPatienceMs)
      throw EClipboardError(messages::Format(messages::kClipboardFailed, savedFile));
    clipboard.Sleep(kClipboardRetryMs);
  }
}
