#pragma once
// A lock and a condition for threads that hand each other work many times a
// millisecond (the PNG writer's strips). The C++ library's of the Windows build
// go through winpthreads, whose every wait and wake-up is a call to Wine's
// server, one process for the whole session; Windows' own slim lock and
// condition variable wait and wake within the process (on futexes under Wine).
// Elsewhere these are the C++ library's.
#include <condition_variable>
#include <mutex>

// For std::lock_guard and std::unique_lock.
class Mutex {
 public:
  Mutex() = default;
  Mutex(const Mutex&) = delete;
  Mutex& operator=(const Mutex&) = delete;

  void lock();
  void unlock();

 private:
  friend class Condition;
#if defined(_WIN32)
  void* lock_ = nullptr;  // an SRWLOCK, as SRWLOCK_INIT leaves it
#else
  std::mutex mutex_;
#endif
};

class Condition {
 public:
  Condition() = default;
  Condition(const Condition&) = delete;
  Condition& operator=(const Condition&) = delete;

  // Until done() holds, tested under the lock, which is let go while waiting.
  template <typename Done>
  void Wait(std::unique_lock<Mutex>& lock, Done done) {
    while (!done()) WaitOnce(lock);
  }
  void NotifyOne();

 private:
  void WaitOnce(std::unique_lock<Mutex>& lock);
#if defined(_WIN32)
  void* condition_ = nullptr;  // a CONDITION_VARIABLE, as CONDITION_VARIABLE_INIT leaves it
#else
  std::condition_variable condition_;
#endif
};
