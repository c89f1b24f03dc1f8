#pragma once
#include <cstdint>

// A window, a device context, a drawing surface or a pointer's shape of the
// window system, as the capture passes it around without the system's headers;
// 0 is none. Each kind is a type of its own, so a window cannot be passed where
// a DC is meant; the program makes one from the system's handle, a fake from a
// number.
template <typename Kind>
struct SystemHandleOf {
  uintptr_t value = 0;

  constexpr SystemHandleOf() = default;
  constexpr explicit SystemHandleOf(uintptr_t number) : value(number) {}
  // From and to the system's own handle (HWND, HDC, HICON, HBITMAP).
  template <typename Object>
  static SystemHandleOf Of(Object* handle) {
    return SystemHandleOf(reinterpret_cast<uintptr_t>(handle));
  }
  template <typename SystemPointer>
  SystemPointer As() const {
    return reinterpret_cast<SystemPointer>(value);
  }

  constexpr explicit operator bool() const { return value != 0; }
  friend constexpr bool operator==(SystemHandleOf a, SystemHandleOf b) { return a.value == b.value; }
  friend constexpr bool operator!=(SystemHandleOf a, SystemHandleOf b) { return a.value != b.value; }
  friend constexpr bool operator<(SystemHandleOf a, SystemHandleOf b) { return a.value < b.value; }
};

using ScreenDC = SystemHandleOf<struct ScreenDCKind>;
using WindowHandle = SystemHandleOf<struct WindowKind>;
using PointerShape = SystemHandleOf<struct PointerShapeKind>;
using SurfaceHandle = SystemHandleOf<struct SurfaceKind>;
