#pragma once
#include "base/system_dlls_win32.h"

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
