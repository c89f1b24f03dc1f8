#include "settings/profile_values.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>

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

}  // namespace
