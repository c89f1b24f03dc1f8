#include "base/rect.h"

#include <gtest/gtest.h>

#include <climits>
#include <string>

#include "tests/support/rect_text.h"

namespace {

TEST(Rect, IntersectionUnionAndEmptiness) {
  struct Case {
    const char* what;
    Rect a, b;
    Rect intersection;
    bool intersectionEmpty;
    Rect both;
  };
  const Case cases[] = {
      {"one inside the other", {0, 0, 10, 10}, {2, 3, 4, 5}, {2, 3, 4, 5}, false, {0, 0, 10, 10}},
      {"overlapping at a corner", {0, 0, 4, 4}, {2, 2, 6, 6}, {2, 2, 4, 4}, false, {0, 0, 6, 6}},
      {"side by side, touching: nothing in both",
       {0, 0, 4, 3},
       {4, 0, 8, 3},
       {4, 0, 4, 3},
       true,
       {0, 0, 8, 3}},
      // Apart: the intersection is empty, never turned inside out.
      {"apart", {0, 0, 2, 2}, {5, 6, 7, 8}, {5, 6, 5, 6}, true, {0, 0, 7, 8}},
      {"at negative coordinates",
       {-1280, 0, 0, 1024},
       {-100, 10, 100, 20},
       {-100, 10, 0, 20},
       false,
       {-1280, 0, 100, 1024}},
      {"the whole range",
       {INT_MIN, INT_MIN, INT_MAX, INT_MAX},
       {1, 2, 3, 4},
       {1, 2, 3, 4},
       false,
       {INT_MIN, INT_MIN, INT_MAX, INT_MAX}},
      {"one of no width", {10, 10, 10, 40}, {0, 0, 100, 100}, {10, 10, 10, 40}, true, {0, 0, 100, 100}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(RectText(Intersection(c.a, c.b)), RectText(c.intersection));
    EXPECT_EQ(RectText(Intersection(c.b, c.a)), RectText(c.intersection));
    EXPECT_EQ(IsEmpty(Intersection(c.a, c.b)), c.intersectionEmpty);
    EXPECT_EQ(RectText(Union(c.a, c.b)), RectText(c.both));
    EXPECT_EQ(RectText(Union(c.b, c.a)), RectText(c.both));
  }
}

TEST(Rect, EmptyWhereRightOrBottomIsNotPastLeftOrTop) {
  EXPECT_FALSE(IsEmpty({0, 0, 1, 1}));
  EXPECT_TRUE(IsEmpty({0, 0, 0, 1}));
  EXPECT_TRUE(IsEmpty({0, 0, 1, 0}));
  EXPECT_TRUE(IsEmpty({5, 0, 3, 1}));  // turned inside out
  EXPECT_TRUE(IsEmpty({0, 5, 1, 3}));
}

}  // namespace
