#pragma once
// What other processes write to the debug output (OutputDebugString) while a
// test runs, read as a debug monitor such as DebugView reads it: through the
// system's DBWIN_BUFFER and its two events. One monitor at a time can listen.
#include <windows.h>

#include <atomic>
#include <mutex>
#include <string>
#include <thread>
#include <utility>
#include <vector>

class DebugOutputListener {
 public:
  DebugOutputListener();
  ~DebugOutputListener();
  DebugOutputListener(const DebugOutputListener&) = delete;
  DebugOutputListener& operator=(const DebugOutputListener&) = delete;

  // False when another monitor has the debug output already.
  bool Listening() const { return listening_; }
  // The lines the process wrote so far, joined; "(none)" when it wrote none.
  std::string WrittenBy(DWORD processId);

 private:
  void Listen();

  HANDLE buffer_ = nullptr, bufferReady_ = nullptr, dataReady_ = nullptr;
  const char* view_ = nullptr;
  bool listening_ = false;
  std::atomic<bool> stop_{false};
  std::mutex mutex_;
  std::vector<std::pair<DWORD, std::string>> lines_;
  std::thread thread_;
};
