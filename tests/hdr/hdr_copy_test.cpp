// The HDR displays laid over a standard copy, through the seam's fake: which
// frame is used, how long the frames are waited for (on the fake's clock),
// each frame given back before the next is asked for, every failure leaving
// the standard copy, and a turned display mapped the desktop's way up.
#include "hdr/hdr_copy.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <vector>

#include "tests/hdr/fake_hdr_screen.h"

namespace {

using Next = FakeHdrScreen::Next;
using Step = FakeHdrScreen::Step;

// The standard copy's colour, which no HDR pixel maps to (HdrColour).
constexpr uint8_t kStandard[3] = {0x11, 0x22, 0x40};

// A picture of a rectangle of the screen filled as the standard copy would be.
void FillAsTheStandardCopy(Bitmap24& image) {
  for (int32_t y = 0; y < image.Height(); ++y)
    for (int32_t x = 0; x < image.Width(); ++x)
      for (int c = 0; c < 3; ++c) image.Pixel(x, y)[c] = kStandard[c];
}

// The picture's rows: 'h' where a pixel is the HDR display's own at that place
// of the screen, '#' where the standard copy's, '?' anything else.
std::vector<std::string> Rows(Bitmap24& image, const Rect& copied, uint32_t whiteLevel) {
  std::vector<std::string> rows;
  for (int32_t y = 0; y < image.Height(); ++y) {
    std::string row;
    for (int32_t x = 0; x < image.Width(); ++x) {
      const uint8_t* p = image.Pixel(x, y);
      const uint32_t colour = uint32_t{p[2]} << 16 | uint32_t{p[1]} << 8 | p[0];
      row += colour == HdrColour(copied.left + x, copied.top + y, whiteLevel)       ? 'h'
             : p[0] == kStandard[0] && p[1] == kStandard[1] && p[2] == kStandard[2] ? '#'
                                                                                    : '?';
    }
    rows.push_back(row);
  }
  return rows;
}

Calls Join(std::initializer_list<Calls> parts) {
  Calls joined;
  for (const Calls& part : parts) joined.insert(joined.end(), part.begin(), part.end());
  return joined;
}

Calls Within(std::initializer_list<int> waits) {
  Calls calls;
  for (int wait : waits) calls.push_back("frame within " + std::to_string(wait) + " ms");
  return calls;
}

const Calls kMapped = {"pixels", "release pixels", "release frame", "release duplication"};
const std::vector<std::string> kAllHdr = {"hhhh", "hhhh", "hhhh"}, kAllStandard = {"####", "####", "####"};

// The calls of a display whose pointer moves every 16 ms from the start, no
// frame bringing a picture, until the deadline: each frame given back before
// the next is asked for, each wait what is left of the 300 ms.
Calls PointerUntilTheDeadline() {
  Calls calls = Join({Within({300}), {"release frame"}});
  for (int left = 300; left > 16; left -= 16) calls = Join({calls, Within({left}), {"release frame"}});
  return Join({calls, Within({12})});  // then none comes in time
}

// One HDR display, 4x3: the frames it gives in turn decide which one is used,
// each frame that brings no picture given back before the next is asked for,
// and every wait within one deadline, 300 ms on the fake's clock.
TEST(HdrCopy, TheFirstFrameWithAPictureWithinTheDeadline) {
  struct Case {
    const char* what;
    std::vector<Next> frames;
    Calls calls;  // after "duplicate display 1"
    uint64_t waited;
    std::vector<std::string> picture;
  };
  const Case cases[] = {
      {"a picture at once", {Next::Image}, Join({Within({300}), kMapped}), 0, kAllHdr},
      {"frames that only moved the pointer, then a picture",
       {Next::PointerOnly, Next::PointerOnly, Next::PointerOnly, Next::Image},
       Join({Within({300}),
             {"release frame"},
             Within({300}),
             {"release frame"},
             Within({284}),
             {"release frame"},
             Within({268}),
             kMapped}),
       48,
       kAllHdr},
      {"no frame within the deadline", {}, Join({Within({300}), {"release duplication"}}), 300, kAllStandard},
      {"only the pointer moves, until the deadline", std::vector<Next>(40, Next::PointerOnly),
       Join({PointerUntilTheDeadline(), {"release duplication"}}), 300, kAllStandard},
      {"the duplication lost (the secure desktop, a change of mode)",
       {Next::Lost},
       Join({Within({300}), {"release duplication"}}),
       0,
       kAllStandard},
      {"the pointer moved, then the duplication lost",
       {Next::PointerOnly, Next::Lost},
       Join({Within({300}), {"release frame"}, Within({300}), {"release duplication"}}),
       16,
       kAllStandard},
      {"a picture of nothing but zeros",
       {Next::AllZero, Next::Image},
       Join({Within({300}), kMapped}),
       0,
       kAllStandard},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Calls calls;
    FakeHdrScreen hdr(calls);
    hdr.displays = {{{0, 0, 4, 3}, 2500}};
    hdr.frames = c.frames;
    hdr.frameEveryMs = 16;
    const uint64_t start = hdr.now;
    Bitmap24 image(4, 3);
    FillAsTheStandardCopy(image);
    CopyHdrDisplaysOver(hdr, {0, 0, 4, 3}, image);
    EXPECT_EQ(calls, Join({{"duplicate display 1"}, c.calls}));
    EXPECT_EQ(hdr.now - start, c.waited);
    EXPECT_EQ(Rows(image, {0, 0, 4, 3}, 2500), c.picture);
  }
}

// Two HDR displays side by side: both duplications start before any frame is
// waited for, and one deadline holds for both, so a display that gives no
// frame costs the other none of its own wait; after the deadline, one look
// for a frame already there.
TEST(HdrCopy, EveryDuplicationStartsFirstAndOneDeadlineHoldsForAll) {
  struct Case {
    const char* what;
    std::vector<Next> first, second;
    Calls calls;
    uint64_t waited;
    std::vector<std::string> picture;
  };
  const Calls start = {"duplicate display 1", "duplicate display 2"};
  const Case cases[] = {
      {"both give a picture at once",
       {Next::Image},
       {Next::Image},
       Join({start, Within({300}), kMapped, Within({300}), kMapped}),
       0,
       {"hhhhhhhh", "hhhhhhhh", "hhhhhhhh"}},
      {"the first gives none: the second's picture, there since its start, is taken",
       {},
       {Next::Image},
       Join({start, Within({300}), {"release duplication"}, Within({0}), kMapped}),
       300,
       {"####hhhh", "####hhhh", "####hhhh"}},
      {"the first's pointer moves until the deadline; the second's first frame only moved it",
       std::vector<Next>(40, Next::PointerOnly),
       {Next::PointerOnly, Next::Image},
       Join({start,
             PointerUntilTheDeadline(),
             {"release duplication"},
             Within({0}),
             {"release frame", "release duplication"}}),
       300,
       {"########", "########", "########"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Calls calls;
    FakeHdrScreen hdr(calls);
    hdr.displays = {{{0, 0, 4, 3}, 2500}, {{4, 0, 8, 3}, 2500}};
    hdr.framesOf = {{1, c.first}, {2, c.second}};
    hdr.frameEveryMs = 16;
    const uint64_t begun = hdr.now;
    Bitmap24 image(8, 3);
    FillAsTheStandardCopy(image);
    CopyHdrDisplaysOver(hdr, {0, 0, 8, 3}, image);
    EXPECT_EQ(calls, c.calls);
    EXPECT_EQ(hdr.now - begun, c.waited);
    EXPECT_EQ(Rows(image, {0, 0, 8, 3}, 2500), c.picture);
  }
}

// A turned display's frame comes in the display's own orientation, 3 wide and
// 4 high for a 4x3 display turned a quarter: mapped the desktop's way up.
TEST(HdrCopy, ATurnedDisplayIsMappedTheDesktopsWayUp) {
  for (Turn turn : {Turn::Quarter, Turn::Half, Turn::ThreeQuarters}) {
    SCOPED_TRACE(static_cast<int>(turn));
    Calls calls;
    FakeHdrScreen hdr(calls);
    hdr.displays = {{{10, 20, 14, 23}, 4000}};
    hdr.turned = turn;
    Bitmap24 image(5, 3);
    FillAsTheStandardCopy(image);
    CopyHdrDisplaysOver(hdr, {9, 20, 14, 23}, image);
    EXPECT_EQ(Rows(image, {9, 20, 14, 23}, 4000), (std::vector<std::string>{"#hhhh", "#hhhh", "#hhhh"}));
  }
}

// Whatever fails on the way to a display's frame, C++ error or not, its part
// of the picture is the standard copy's, and everything opened on the way is
// given back, in the reverse order.
TEST(HdrCopy, EveryFailureOnTheWayKeepsTheStandardCopy) {
  struct Case {
    const char* what;
    Step step;
    bool listFails;
    Calls calls;
  };
  const Calls frame = {"duplicate display 1", "frame within 300 ms"};
  const Case cases[] = {
      {"the displays cannot be read", Step::None, true, {}},
      {"no duplication (no DXGI 1.5, refused, the secure desktop, another graphics processor)",
       Step::Duplicate,
       false,
       {"duplicate display 1"}},
      {"the frame is not in half floats", Step::Pixels, false,
       Join({frame, {"no pixels", "release frame", "release duplication"}})},
      {"no room for the frame's pixels", Step::NoRoomForPixels, false,
       Join({frame, {"release frame", "release duplication"}})},
      {"something no C++ error throws", Step::Throws, false,
       Join({frame, {"release frame", "release duplication"}})},
      {"a frame of another size than the display", Step::OtherSize, false, Join({frame, kMapped})},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Calls calls;
    FakeHdrScreen hdr(calls);
    hdr.displays = {{{0, 0, 4, 3}, 2500}};
    hdr.fails = c.step;
    hdr.listFails = c.listFails;
    Bitmap24 image(4, 3);
    FillAsTheStandardCopy(image);
    CopyHdrDisplaysOver(hdr, {0, 0, 4, 3}, image);
    EXPECT_EQ(calls, c.calls);
    EXPECT_EQ(Rows(image, {0, 0, 4, 3}, 2500), kAllStandard);
  }
}

}  // namespace
