#include "clipboard/put_on_clipboard.h"

#include "base/messages.h"

ClipboardTries PutOnClipboard(Clipboard& clipboard, const ClipboardContent& content,
                              const std::string& savedFile) {
  ClipboardTries tries;
  uint32_t firstAnswer = 0;
  for (;;) {
    tries.last = clipboard.TryPut(content);
    // From the first answer on: the first try may have to make what the
    // clipboard needs first (the program's window that owns it).
    const uint32_t now = clipboard.Milliseconds();
    if (tries.tries++ == 0) firstAnswer = now;
    tries.milliseconds = now - firstAnswer;
    if (tries.last == Clipboard::Answer::Done) {
      clipboard.Answered(tries);
      return tries;
    }
    const bool patienceOver =
        tries.tries >= kClipboardLeastTries && tries.milliseconds >= kClipboardPatienceMs;
    if (tries.last == Clipboard::Answer::Refused || patienceOver) {
      clipboard.Answered(tries);
      throw EClipboardError(messages::Format(messages::kClipboardFailed, savedFile), tries);
    }
    clipboard.Sleep(kClipboardRetryMs);
  }
}
