#pragma once
// The thread's last system error (GetLastError on Windows, errno elsewhere),
// kept across a release that may change it: a failure read after an owner
// has gone out of scope is still the failure's own.
class KeptLastError {
 public:
  KeptLastError();
  ~KeptLastError();
  KeptLastError(const KeptLastError&) = delete;
  KeptLastError& operator=(const KeptLastError&) = delete;

 private:
  unsigned long saved_;
};
