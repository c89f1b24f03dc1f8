#include "winui/layout.h"

#include <gtest/gtest.h>

TEST(Layout, FontHeightFollowsPixelsPerInch) {
  EXPECT_EQ(ScaleFontHeight(-12, 96), -12);
  EXPECT_EQ(ScaleFontHeight(-12, 120), -15);
  EXPECT_EQ(ScaleFontHeight(-12, 144), -18);
  EXPECT_EQ(ScaleFontHeight(-12, 110), -13);  // -1320 / 96, truncated
}

TEST(Layout, BoundsFollowTheTextHeightMultiplyingFirst) {
  const Bounds designed = {8, 152, 105, 21};  // "Cr&eate Shortcut"
  EXPECT_EQ(ScaleBounds(designed, 12), designed);
  EXPECT_EQ(ScaleBounds(designed, 15), (Bounds{10, 190, 131, 26}));
  EXPECT_EQ(ScaleBounds(designed, 13), (Bounds{8, 164, 113, 22}));
  // Dividing first would give 281 / 12 * 16 = 368.
  EXPECT_EQ(ScaleLength(281, 16), 374);
}

TEST(Layout, RadioItemsStandInOneColumnBelowTheCaption) {
  EXPECT_EQ(RadioItemBounds(129, 49, 2, 12, 0), (Bounds{8, 13, 119, 16}));
  EXPECT_EQ(RadioItemBounds(129, 49, 2, 12, 1), (Bounds{8, 29, 119, 16}));
  // Three items: 32 div 3 = 10 high, the 2 pixels left over split above.
  EXPECT_EQ(RadioItemBounds(129, 49, 3, 12, 0), (Bounds{8, 14, 119, 10}));
  EXPECT_EQ(RadioItemBounds(129, 49, 3, 12, 2), (Bounds{8, 34, 119, 10}));
  // At text height 16 the group is 65 high: (65 - 21) div 2 = 22.
  EXPECT_EQ(RadioItemBounds(172, 65, 2, 16, 1), (Bounds{8, 39, 162, 22}));
}

// The dialog's groups of three: 65 high, (65 - 12 - 5) div 3 = 16 with nothing
// left over; at text height 16 they are 86 high, (86 - 21) div 3 = 21 with 2
// left over, 1 of it above.
TEST(Layout, ThreeItemsInTheDialogsGroups) {
  EXPECT_EQ(RadioItemBounds(129, 65, 3, 12, 0), (Bounds{8, 13, 119, 16}));
  EXPECT_EQ(RadioItemBounds(129, 65, 3, 12, 1), (Bounds{8, 29, 119, 16}));
  EXPECT_EQ(RadioItemBounds(129, 65, 3, 12, 2), (Bounds{8, 45, 119, 16}));
  EXPECT_EQ(ScaleBounds({8, 8, 129, 65}, 16), (Bounds{10, 10, 172, 86}));
  EXPECT_EQ(RadioItemBounds(172, 86, 3, 16, 0), (Bounds{8, 18, 162, 21}));
  EXPECT_EQ(RadioItemBounds(172, 86, 3, 16, 2), (Bounds{8, 60, 162, 21}));
  EXPECT_EQ(ScaleLength(177, 16), 236);
}
