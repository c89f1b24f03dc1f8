#pragma once
// How long a test waits for another process or window: QV_TIME_SCALE, which the
// scripts set on a slower machine (the emulated one runs the 32-bit tests),
// multiplies every such wait, as it does the limit of each test program.
#include <windows.h>

DWORD ScaledMs(DWORD ms);
