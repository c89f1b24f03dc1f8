#pragma once
// The mouse pointer drawn into a picture as the system draws it on the screen.
#include <windows.h>

#include "screen_copy/capture_platform.h"

// The pointer now, in physical pixels when the thread is per-monitor aware;
// see CapturePlatform::TakePointer.
bool TakeMousePointer(CapturePlatform::Pointer& pointer);
void ReleaseMousePointer(CapturePlatform::Handle shape);
// Into the picture's own surface.
void DrawMousePointer(CapturePlatform::Handle shape, int32_t left, int32_t top,
                      CapturePlatform::Image& image);
