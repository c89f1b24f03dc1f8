#include "clipboard/put_on_clipboard.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/clipboard/fake_clipboard.h"

namespace {

// A clipboard that another program holds is asked again every 20 ms for half a
// second and no longer; then the error names the saved file. A refusal is
// final at once.
TEST(PutOnClipboard, AHeldClipboardIsAskedAgainForHalfASecond) {
  using Answer = Clipboard::Answer;
  const Answer held = Answer::Held, done = Answer::Done, refused = Answer::Refused;
  struct Case {
    const char* what;
    std::vector<Answer> answers;
    uint32_t tryMs;
    bool put;
    int tries;
    uint32_t slept;
  };
  const Case cases[] = {
      {"free at once", {done}, 0, true, 1, 0},
      {"held three times, then free", {held, held, held, done}, 0, true, 4, 60},
      {"held all along", {held}, 0, false, 26, 500},
      {"held all along, each try taking 200 ms", {held}, 200, false, 3, 40},
      {"held once, then refused", {held, refused}, 0, false, 2, 20},
      {"refused at once", {refused}, 0, false, 1, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    FakeClipboard clipboard;
    clipboard.answers = c.answers;
    clipboard.tryMs = c.tryMs;
    Bitmap24 picture(3, 2);
    try {
      PutOnClipboard(clipboard, picture, "C:\\shots\\Screen000.png");
      EXPECT_TRUE(c.put) << "put on the clipboard";
    } catch (const EClipboardError& error) {
      EXPECT_FALSE(c.put) << error.Message();
      EXPECT_EQ(error.Message(),
                "ファイル C:\\shots\\Screen000.png に保存しましたが、クリップボードにコピーできません");
    }
    EXPECT_EQ(clipboard.tries, c.tries);
    EXPECT_EQ(clipboard.slept, c.slept);
    EXPECT_EQ(clipboard.content.size(), c.put ? picture.StorageSize() : 3u);
  }
}

}  // namespace
