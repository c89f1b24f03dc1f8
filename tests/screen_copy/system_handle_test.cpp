#include "screen_copy/system_handle.h"

#include <gtest/gtest.h>

#include <type_traits>

namespace {

// One kind of handle cannot be passed where another is meant, nor a bare
// number where any is: each is made on purpose.
static_assert(!std::is_convertible_v<WindowHandle, ScreenDC>);
static_assert(!std::is_convertible_v<ScreenDC, WindowHandle>);
static_assert(!std::is_convertible_v<PointerShape, SurfaceHandle>);
static_assert(!std::is_convertible_v<SurfaceHandle, ScreenDC>);
static_assert(!std::is_convertible_v<uintptr_t, WindowHandle>);
static_assert(!std::is_convertible_v<ScreenDC, uintptr_t>);
static_assert(std::is_constructible_v<WindowHandle, uintptr_t>);

// The system's handle comes back as it went in; none is 0.
TEST(SystemHandle, KeepsTheSystemsHandle) {
  int object = 0;
  const WindowHandle window = WindowHandle::Of(&object);
  EXPECT_EQ(window.As<int*>(), &object);
  EXPECT_TRUE(window);
  EXPECT_FALSE(WindowHandle());
  EXPECT_EQ(WindowHandle(), WindowHandle{0});
}

}  // namespace
