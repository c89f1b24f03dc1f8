#pragma once
#include <windows.h>
// After windows.h, which it relies on.
#include <objbase.h>

#include "base/system_dlls_win32.h"

// COM serves only the configuration window: bound on first use.
namespace lazy {
inline HRESULT CoInitializeEx(void* reserved, DWORD apartment) {
  static auto* function = RequiredSystemFunction<decltype(::CoInitializeEx)>(L"ole32.dll", "CoInitializeEx");
  return function(reserved, apartment);
}
inline void CoUninitialize() {
  static auto* function = RequiredSystemFunction<decltype(::CoUninitialize)>(L"ole32.dll", "CoUninitialize");
  function();
}
}  // namespace lazy

// COM on this thread for the life of the object. S_FALSE ("already
// initialised") is a success and needs its CoUninitialize too.
class ComApartment {
 public:
  ComApartment() : result_(lazy::CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED)) {}
  ~ComApartment() {
    if (SUCCEEDED(result_)) lazy::CoUninitialize();
  }
  ComApartment(const ComApartment&) = delete;
  ComApartment& operator=(const ComApartment&) = delete;

 private:
  HRESULT result_;
};
