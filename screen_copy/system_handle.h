#pragma once
#include <cstdint>

// A window, a device context, a drawing surface or a pointer's shape of the
// window system, as the capture passes it around without knowing its kind;
// 0 is none.
using SystemHandle = uintptr_t;
