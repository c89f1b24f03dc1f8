#include "settings/profile_values.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>

#include "tests/support/rect_text.h"

namespace {

struct ValueCase {
  const char* text;
  std::optional<int32_t> number;  // nothing: the text does not read as a number
  bool withDefaultFalse;
  bool withDefaultTrue;
};

const std::optional<int32_t> kNone;

TEST(ProfileValues, TextReadsAsNumberAndBoolean) {
  const ValueCase cases[] = {
      {"1", 1, true, true},
      {"-1", -1, true, true},
      {"0", 0, false, false},
      {"0x10", 16, true, true},
      {"0X1", 1, true, true},
      {"$A", 10, true, true},
      {"$ff", 255, true, true},
      {"$0", 0, false, false},
      {"x1F", 31, true, true},
      {"X0", 0, false, false},
      {"+5", 5, true, true},
      {" 7", 7, true, true},
      {"   -0", 0, false, false},
      {"0x", kNone, false, true},
      {"0x0", 0, false, false},
      {"$", kNone, false, true},
      {"x", kNone, false, true},
      {"-", kNone, false, true},
      {"   ", kNone, false, true},
      {"yes", kNone, false, true},
      {"true", kNone, false, true},
      {"", kNone, false, true},
      {"1 ", kNone, false, true},
      {"12a", kNone, false, true},
      {"1.0", kNone, false, true},
      {"\t1", kNone, false, true},
      {"00000000000000000001", 1, true, true},
      {"2147483647", 2147483647, true, true},
      {"2147483648", kNone, false, true},
      {"-2147483648", INT32_MIN, true, true},
      {"-2147483649", kNone, false, true},
      {"99999999999999999999", kNone, false, true},
      {"$7FFFFFFF", 2147483647, true, true},
      {"$80000000", INT32_MIN, true, true},
      {"$FFFFFFFF", -1, true, true},
      {"$100000000", kNone, false, true},
      {"$000000001", 1, true, true},
      {"$0000000000", 0, false, false},
      {"$1G", kNone, false, true},
      {"-$1", kNone, false, true},
      {"+x1", kNone, false, true},
      {"0x-1", kNone, false, true},
      {" 0x1", kNone, false, true},
  };
  for (const ValueCase& c : cases) {
    SCOPED_TRACE(std::string("text \"") + c.text + "\"");
    EXPECT_EQ(ProfileTextToInt(c.text), c.number);
    EXPECT_EQ(ProfileTextToBool(c.text, false), c.withDefaultFalse);
    EXPECT_EQ(ProfileTextToBool(c.text, true), c.withDefaultTrue);
  }
}

// The last region: four numbers as above, joined by commas, holding a pixel.
TEST(ProfileValues, TextReadsAsARegion) {
  const struct {
    const char* text;
    const char* region;  // as RectText writes it; "" for none
  } cases[] = {
      {"10,20,110,220", "10,20,110,220"},
      {"-1280,-200,0,824", "-1280,-200,0,824"},
      {" 1, +2,$10,0x20", "1,2,16,32"},
      {"-2147483648,-2147483648,2147483647,2147483647", "-2147483648,-2147483648,2147483647,2147483647"},
      {"0,0,1,1", "0,0,1,1"},
      // No pixel in it, or turned inside out.
      {"5,5,5,10", ""},
      {"5,5,10,5", ""},
      {"10,20,0,30", ""},
      // Not four numbers.
      {"", ""},
      {"1,2,3", ""},
      {"1,2,3,4,5", ""},
      {"1,2,3,", ""},
      {",1,2,3", ""},
      {"1;2;3;4", ""},
      {"1,2,3,4 ", ""},
      {"1,2,3,2147483648", ""},
      {"a,b,c,d", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string("text \"") + c.text + "\"");
    const std::optional<Rect> region = ProfileTextToRect(c.text);
    EXPECT_EQ(region ? RectText(*region) : "", c.region);
    if (region) EXPECT_EQ(RectText(ProfileTextToRect(RectToProfileText(*region)).value()), c.region);
  }
  EXPECT_EQ(RectToProfileText({-1280, -200, 0, 824}), "-1280,-200,0,824");
}

}  // namespace
