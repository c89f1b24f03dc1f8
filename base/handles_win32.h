#pragma once
// Owners for the Win32 handles the program acquires. Each keeps what its
// release call needs and is move-only, so nothing is released twice.
#include <windows.h>

#include "base/unique_handle.h"

struct DeleteDCRelease {
  void operator()(HDC dc) const { DeleteDC(dc); }
};
struct DeleteObjectRelease {
  void operator()(HGDIOBJ object) const { DeleteObject(object); }
};
struct DestroyWindowRelease {
  void operator()(HWND window) const { DestroyWindow(window); }
};
struct DestroyIconRelease {
  void operator()(HICON icon) const { DestroyIcon(icon); }
};
struct GlobalFreeRelease {
  void operator()(HGLOBAL memory) const { GlobalFree(memory); }
};
struct CloseHandleRelease {
  void operator()(HANDLE object) const { CloseHandle(object); }
};

using UniqueMemoryDC = UniqueHandle<HDC, DeleteDCRelease>;
using UniqueBitmap = UniqueHandle<HGDIOBJ, DeleteObjectRelease>;
using UniqueFont = UniqueHandle<HGDIOBJ, DeleteObjectRelease>;
using UniqueWindow = UniqueHandle<HWND, DestroyWindowRelease>;
using UniqueIcon = UniqueHandle<HICON, DestroyIconRelease>;
using UniqueGlobal = UniqueHandle<HGLOBAL, GlobalFreeRelease>;
// An event, a thread or another kernel object; none is null.
using UniqueKernelHandle = UniqueHandle<HANDLE, CloseHandleRelease>;

// A DC from GetDC or GetWindowDC, released with the window it came from.
class WindowDC {
 public:
  WindowDC() = default;
  WindowDC(HWND window, HDC dc) : window_(window), dc_(dc) {}
  WindowDC(WindowDC&& other) noexcept
      : window_(std::exchange(other.window_, nullptr)), dc_(std::exchange(other.dc_, nullptr)) {}
  WindowDC& operator=(WindowDC&&) = delete;
  WindowDC(const WindowDC&) = delete;
  WindowDC& operator=(const WindowDC&) = delete;
  ~WindowDC() {
    if (dc_) ReleaseDC(window_, dc_);
  }
  HDC Get() const { return dc_; }

 private:
  HWND window_ = nullptr;
  HDC dc_ = nullptr;
};

// Puts the DC's previous object back however the scope is left.
class SelectedObject {
 public:
  SelectedObject(HDC dc, HGDIOBJ object) : dc_(dc), previous_(SelectObject(dc, object)) {}
  ~SelectedObject() { SelectObject(dc_, previous_); }
  SelectedObject(const SelectedObject&) = delete;
  SelectedObject& operator=(const SelectedObject&) = delete;

 private:
  HDC dc_;
  HGDIOBJ previous_;
};
