#include "base/thread_sync.h"

void Mutex::lock() {
  mutex_.lock();
}

void Mutex::unlock() {
  mutex_.unlock();
}

void Condition::WaitOnce(std::unique_lock<Mutex>& lock) {
  // The same lock, held by the caller's unique_lock throughout.
  std::unique_lock<std::mutex> held(lock.mutex()->mutex_, std::adopt_lock);
  condition_.wait(held);
  held.release();
}

void Condition::NotifyOne() {
  condition_.notify_one();
}
