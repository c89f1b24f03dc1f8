#pragma once
// Owners for the Win32 handles the program acquires. Each keeps what its
// release call needs and is move-only, so nothing is released twice.
#include <windows.h>

#include <utility>

template <typename Handle, typename Release>
class UniqueHandle {
 public:
  UniqueHandle() = default;
  explicit UniqueHandle(Handle handle) : handle_(handle) {}
  UniqueHandle(UniqueHandle&& other) noexcept : handle_(std::exchange(other.handle_, Handle())) {}
  UniqueHandle& operator=(UniqueHandle&& other) noexcept {
    if (this != &other) Reset(std::exchange(other.handle_, Handle()));
    return *this;
  }
  UniqueHandle(const UniqueHandle&) = delete;
  UniqueHandle& operator=(const UniqueHandle&) = delete;
  ~UniqueHandle() { Reset(); }

  Handle Get() const { return handle_; }
  explicit operator bool() const { return handle_ != Handle(); }
  // Gives up ownership without releasing: for a handle the system has already freed.
  Handle Abandon() { return std::exchange(handle_, Handle()); }
  void Reset(Handle handle = Handle()) {
    if (handle_ != Handle()) Release()(handle_);
    handle_ = handle;
  }

 private:
  Handle handle_ = Handle();
};

struct DeleteDCRelease {
  void operator()(HDC dc) const { DeleteDC(dc); }
};
struct DeleteObjectRelease {
  void operator()(HGDIOBJ object) const { DeleteObject(object); }
};
struct DestroyWindowRelease {
  void operator()(HWND window) const { DestroyWindow(window); }
};

using UniqueMemoryDC = UniqueHandle<HDC, DeleteDCRelease>;
using UniqueBitmap = UniqueHandle<HGDIOBJ, DeleteObjectRelease>;
using UniqueWindow = UniqueHandle<HWND, DestroyWindowRelease>;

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
