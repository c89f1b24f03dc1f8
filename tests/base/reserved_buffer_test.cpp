#include "base/reserved_buffer.h"

#include <gtest/gtest.h>

#include <utility>

#include "base/errors.h"

namespace {

TEST(ReservedBuffer, GrowsInPlaceKeepingItsBytesUpToItsReservation) {
  ReservedBuffer buffer(1 << 20);
  ASSERT_TRUE(buffer.Grow(10));
  uint8_t* const start = buffer.Data();
  for (int i = 0; i < 10; ++i) start[i] = static_cast<uint8_t>(i + 1);
  ASSERT_TRUE(buffer.Grow(700 * 1024));
  EXPECT_EQ(buffer.Data(), start);  // nothing moved
  for (int i = 0; i < 10; ++i) EXPECT_EQ(start[i], i + 1);
  start[700 * 1024 - 1] = 0xAB;   // the new end is usable
  EXPECT_TRUE(buffer.Grow(100));  // shrinking is no growth: nothing changes
  EXPECT_EQ(buffer.Usable(), 700u * 1024);
  EXPECT_TRUE(buffer.Grow(1 << 20));
  EXPECT_FALSE(buffer.Grow((1 << 20) + 1));
  EXPECT_EQ(buffer.Usable(), 1u << 20);

  ReservedBuffer moved(std::move(buffer));
  EXPECT_EQ(moved.Data(), start);
  EXPECT_EQ(buffer.Data(), nullptr);
  EXPECT_FALSE(buffer.Grow(1));
}

// No address space holds as many bytes as there are addresses: not even a 32-bit
// program's 4 GB on 64-bit Windows, whose first and last pages are never mapped.
TEST(ReservedBuffer, AnImpossibleReservationIsOutOfMemory) {
  EXPECT_THROW(ReservedBuffer(~size_t{0}), EOutOfMemory);
}

}  // namespace
