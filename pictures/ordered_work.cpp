#include "pictures/ordered_work.h"

#include <algorithm>
#include <condition_variable>
#include <exception>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

namespace {

// The threads and what they share, ended by the destructor on every path. Each waits on a condition of its
// own, so a change wakes only the thread it concerns (under Wine every wake-up costs a trip to its server).
class Crew {
 public:
  using Work = std::function<void(size_t, unsigned)>;

  Crew(size_t pieces, unsigned workers, const Work& work)
      : work_(work),
        pieces_(pieces),
        workerFree_(new std::condition_variable[workers]),
        workers_(workers),
        doneBy_(pieces, kNoWorker),
        busy_(workers, false) {
    threads_.reserve(workers);
    for (unsigned worker = 0; worker < workers; ++worker) {
      try {
        threads_.emplace_back([this, worker] {
          Run(worker);
          Leave();
        });
      } catch (const std::exception&) {
        // No thread (std::system_error) or no memory for one: the threads
        // made so far do all the work. Thrown on, it would leave them running.
        break;
      }
    }
  }
  ~Crew() { End(); }
  Crew(const Crew&) = delete;
  Crew& operator=(const Crew&) = delete;

  bool Started() const { return !threads_.empty(); }

  // The worker that did the piece, once it is done; kNoWorker once a work failed.
  unsigned WaitFor(size_t piece) {
    std::unique_lock<std::mutex> lock(mutex_);
    awaited_ = piece;
    pieceDone_.wait(lock, [&] { return failed_ || doneBy_[piece] != kNoWorker; });
    return failed_ ? kNoWorker : doneBy_[piece];
  }

  void Free(unsigned worker) {
    {
      std::lock_guard<std::mutex> lock(mutex_);
      busy_[worker] = false;
    }
    workerFree_[worker].notify_one();
  }

  // Stops handing out pieces and waits until every thread has left the crew;
  // then the first exception of a work, if any. The threads are not joined:
  // past Leave() they touch nothing of the crew, and waiting for each to end
  // costs the calling thread a tenth of a millisecond or more under Wine.
  std::exception_ptr End() noexcept {
    std::unique_lock<std::mutex> lock(mutex_);
    stopped_ = true;
    lock.unlock();
    WakeAll();
    lock.lock();
    allLeft_.wait(lock, [&] { return left_ == threads_.size(); });
    for (std::thread& thread : threads_)
      if (thread.joinable()) thread.detach();
    return error_;
  }

 private:
  void WakeAll() {
    pieceDone_.notify_one();
    for (unsigned worker = 0; worker < workers_; ++worker) workerFree_[worker].notify_one();
  }

  // A thread's last touch of the crew: under the lock, so that End() sees it
  // only once the thread is done with the mutex and the condition too.
  void Leave() {
    std::lock_guard<std::mutex> lock(mutex_);
    ++left_;
    allLeft_.notify_one();
  }

  void Run(unsigned worker) {
    for (;;) {
      size_t piece;
      {
        std::unique_lock<std::mutex> lock(mutex_);
        workerFree_[worker].wait(lock, [&] { return stopped_ || failed_ || !busy_[worker]; });
        if (stopped_ || failed_ || next_ == pieces_) return;
        piece = next_++;
        busy_[worker] = true;
      }
      try {
        work_(piece, worker);
      } catch (...) {
        {
          std::lock_guard<std::mutex> lock(mutex_);
          if (!error_) error_ = std::current_exception();
          failed_ = true;
        }
        WakeAll();
        return;
      }
      bool awaited;
      {
        std::lock_guard<std::mutex> lock(mutex_);
        doneBy_[piece] = worker;
        awaited = piece == awaited_;
      }
      if (awaited) pieceDone_.notify_one();
    }
  }

  const Work& work_;
  const size_t pieces_;
  std::mutex mutex_;
  std::condition_variable pieceDone_;  // the writer's
  std::unique_ptr<std::condition_variable[]> workerFree_;
  const unsigned workers_;
  size_t next_ = 0;
  size_t awaited_ = 0;  // the piece the calling thread waits for
  std::vector<unsigned> doneBy_;
  std::vector<bool> busy_;  // holds a piece not yet delivered
  bool stopped_ = false;
  bool failed_ = false;
  std::exception_ptr error_;
  std::condition_variable allLeft_;  // End()'s
  size_t left_ = 0;                  // threads done with the crew
  std::vector<std::thread> threads_;
};

void RunHere(size_t pieces, const std::function<void(size_t, unsigned)>& work,
             const std::function<void(size_t, unsigned)>& deliver) {
  for (size_t piece = 0; piece < pieces; ++piece) {
    work(piece, 0);
    deliver(piece, 0);
  }
}

}  // namespace

void RunInOrder(size_t pieces, unsigned workers, const std::function<void(size_t, unsigned)>& work,
                const std::function<void(size_t, unsigned)>& deliver) {
  if (workers <= 1 || pieces <= 1) return RunHere(pieces, work, deliver);
  Crew crew(pieces, static_cast<unsigned>(std::min<size_t>(workers, pieces)), work);
  if (!crew.Started()) return RunHere(pieces, work, deliver);
  for (size_t piece = 0; piece < pieces; ++piece) {
    const unsigned worker = crew.WaitFor(piece);
    if (worker == kNoWorker) break;
    deliver(piece, worker);  // an exception here ends the crew in its destructor
    crew.Free(worker);
  }
  if (std::exception_ptr error = crew.End()) std::rethrow_exception(error);
}
