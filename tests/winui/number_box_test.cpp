#include "winui/number_box.h"

#include <gtest/gtest.h>

// What a box of 0 to 30 reads, and one whose range lies below 0.
TEST(NumberBox, ReadsTheNumberShownAsTheNearestWithinTheRange) {
  const struct {
    const char* text;
    int low, high;
    std::optional<int> read;
  } cases[] = {
      {"0", 0, 30, 0},
      {"7", 0, 30, 7},
      {"30", 0, 30, 30},
      {"07", 0, 30, 7},
      {" 12 ", 0, 30, 12},
      {"+5", 0, 30, 5},
      // Past an end: that end, however far.
      {"31", 0, 30, 30},
      {"99", 0, 30, 30},
      {"2147483648", 0, 30, 30},
      {"99999999999999999999999", 0, 30, 30},
      {"-1", 0, 30, 0},
      {"-99999999999999999999999", 0, 30, 0},
      {"-0", 0, 30, 0},
      // No number.
      {"", 0, 30, std::nullopt},
      {"   ", 0, 30, std::nullopt},
      {"-", 0, 30, std::nullopt},
      {"+ 5", 0, 30, std::nullopt},
      {"5s", 0, 30, std::nullopt},
      {"1 5", 0, 30, std::nullopt},
      {"0x1E", 0, 30, std::nullopt},
      {"five", 0, 30, std::nullopt},
      {"\xEF\xBC\x95", 0, 30, std::nullopt},  // a full-width 5
      // A range below 0, and one of a single number.
      {"-7", -10, -5, -7},
      {"0", -10, -5, -5},
      {"-11", -10, -5, -10},
      {"4", 3, 3, 3},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string("\"") + c.text + "\" in " + std::to_string(c.low) + " to " +
                 std::to_string(c.high));
    EXPECT_EQ(NumberWithin(c.text, c.low, c.high), c.read);
  }
}
