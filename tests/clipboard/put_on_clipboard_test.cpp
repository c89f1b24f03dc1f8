#include "clipboard/put_on_clipboard.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/clipboard/fake_clipboard.h"

namespace {

// A clipboard that another program holds is asked again every 20 ms for half a
// second from its first answer, and ten times at the least however slow each
// try: then the error names the saved file and says what the clipboard answered.
// A refusal is final at once.
TEST(PutOnClipboard, AHeldClipboardIsAskedAgainForHalfASecondAndTenTimesAtLeast) {
  using Answer = Clipboard::Answer;
  const Answer held = Answer::Held, done = Answer::Done, refused = Answer::Refused;
  struct Case {
    const char* what;
    std::vector<Answer> answers;
    uint32_t firstTryMs, tryMs;
    bool put;
    int tries;
    uint32_t slept;
    uint32_t milliseconds;  // from the first answer to the last
  };
  const Case cases[] = {
      {"free at once", {done}, 0, 0, true, 1, 0, 0},
      {"held three times, then free", {held, held, held, done}, 0, 0, true, 4, 60, 60},
      {"held all along", {held}, 0, 0, false, 26, 500, 500},
      {"held all along, each try taking 5 ms", {held}, 0, 5, false, 21, 400, 500},
      // A slow machine: the first try (which makes the clipboard's window)
      // counts for nothing, and ten tries are made whatever the clock says.
      {"held all along, each try taking 200 ms", {held}, 0, 200, false, 10, 180, 1980},
      {"held for nine slow tries, free at the tenth",
       {held, held, held, held, held, held, held, held, held, done},
       0,
       200,
       true,
       10,
       180,
       1980},
      // The first try made the window and loaded what it needed, slowly; the
      // clipboard was free 180 ms after its first answer.
      {"a first try of 450 ms, then held for 180 ms",
       {held, held, held, held, held, held, held, held, held, done},
       450,
       0,
       true,
       10,
       180,
       180},
      {"held once, then refused", {held, refused}, 0, 0, false, 2, 20, 20},
      {"refused at once", {refused}, 0, 0, false, 1, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    FakeClipboard clipboard;
    clipboard.answers = c.answers;
    clipboard.firstTryMs = c.firstTryMs;
    clipboard.tryMs = c.tryMs;
    Bitmap24 picture(3, 2);
    ClipboardTries tries;
    try {
      tries = PutOnClipboard(clipboard, {&picture, ""}, "C:\\shots\\Screen000.png");
      EXPECT_TRUE(c.put) << "put on the clipboard";
    } catch (const EClipboardError& error) {
      EXPECT_FALSE(c.put) << error.Message();
      EXPECT_EQ(error.Message(),
                "ファイル C:\\shots\\Screen000.png に保存しましたが、クリップボードにコピーできません");
      tries = error.Tries();
      EXPECT_EQ(tries.last, c.answers.back());
    }
    EXPECT_EQ(tries.tries, c.tries);
    EXPECT_EQ(clipboard.tries, c.tries);
    EXPECT_EQ(clipboard.toldTimes, 1);
    EXPECT_EQ(clipboard.told.tries, tries.tries);
    EXPECT_EQ(clipboard.told.milliseconds, tries.milliseconds);
    EXPECT_EQ(clipboard.told.last, tries.last);
    EXPECT_EQ(clipboard.slept, c.slept);
    EXPECT_EQ(tries.milliseconds, c.milliseconds);
    EXPECT_EQ(clipboard.content.size(), c.put ? picture.StorageSize() : 3u);
  }
}

}  // namespace
