#include <windows.h>

#include "base/thread_sync.h"

static_assert(sizeof(SRWLOCK) == sizeof(void*) && sizeof(CONDITION_VARIABLE) == sizeof(void*),
              "the lock and the condition are one pointer each");

namespace {
PSRWLOCK SlimLock(void*& lock) {
  return reinterpret_cast<PSRWLOCK>(&lock);
}
}  // namespace

void Mutex::lock() {
  AcquireSRWLockExclusive(SlimLock(lock_));
}

void Mutex::unlock() {
  ReleaseSRWLockExclusive(SlimLock(lock_));
}

void Condition::WaitOnce(std::unique_lock<Mutex>& lock) {
  SleepConditionVariableSRW(reinterpret_cast<PCONDITION_VARIABLE>(&condition_), SlimLock(lock.mutex()->lock_),
                            INFINITE, 0);
}

void Condition::NotifyOne() {
  WakeConditionVariable(reinterpret_cast<PCONDITION_VARIABLE>(&condition_));
}
