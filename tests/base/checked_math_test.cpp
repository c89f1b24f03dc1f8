#include "base/checked_math.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>

namespace {
constexpr int32_t kMax = std::numeric_limits<int32_t>::max();
constexpr int32_t kMin = std::numeric_limits<int32_t>::min();

struct SubCase {
  int32_t a, b;
  bool overflows;
  int32_t result;
};

TEST(CheckedMath, SubtractionRaisesInsteadOfWrapping) {
  const SubCase cases[] = {
      {1920, 0, false, 1920}, {100, -20, false, 120},  {-20, 100, false, -120},
      {kMax, -1, true, 0},    {kMin, 1, true, 0},      {kMax, kMin, true, 0},
      {kMin, kMax, true, 0},  {-1, kMax, false, kMin}, {0, kMin, true, 0},
  };
  for (const SubCase& c : cases) {
    SCOPED_TRACE(std::to_string(c.a) + " - " + std::to_string(c.b));
    if (c.overflows) {
      EXPECT_THROW(checked::Sub(c.a, c.b), EIntOverflow);
    } else {
      EXPECT_EQ(checked::Sub(c.a, c.b), c.result);
    }
  }
}

TEST(CheckedMath, AdditionAndSizeProducts) {
  EXPECT_EQ(checked::Add<int32_t>(kMax - 1, 1), kMax);
  EXPECT_THROW(checked::Add<int32_t>(kMax, 1), EIntOverflow);
  EXPECT_THROW(checked::Add<int32_t>(kMin, -1), EIntOverflow);
  EXPECT_EQ(checked::Mul<uint32_t>(65536, 65535), 0xFFFF0000u);
  EXPECT_THROW(checked::Mul<uint32_t>(65536, 65536), EIntOverflow);
  EXPECT_EQ(checked::Mul<uint32_t>(0, 0xFFFFFFFFu), 0u);
}
}  // namespace
