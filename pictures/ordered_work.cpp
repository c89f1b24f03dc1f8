#include "pictures/ordered_work.h"

#include <algorithm>
#include <exception>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "base/thread_sync.h"

// The threads and what they share, ended by the destructor on every path. Each waits on a condition of its
// own, so a change wakes only the thread it concerns.
class WorkCrew::Threads {
 public:
  using Work = std::function<void(size_t, unsigned)>;

  // Threads that wait for a run's Start.
  explicit Threads(unsigned threads) : workerFree_(new Condition[threads]), busy_(threads, false) {
    Make(threads);
  }
  // Threads for this run: each takes its first piece as soon as it starts.
  Threads(size_t pieces, unsigned workers, const Work& work)
      : workerFree_(new Condition[workers]), busy_(workers, false) {
    Begin(pieces, workers, work);
    Make(workers);
  }
  ~Threads() { End(); }
  Threads(const Threads&) = delete;
  Threads& operator=(const Threads&) = delete;

  unsigned Made() const { return static_cast<unsigned>(threads_.size()); }

  // The threads waiting for pieces: none once a run had them.
  unsigned Waiting() const {
    std::lock_guard<Mutex> lock(mutex_);
    return started_ || stopped_ ? 0 : Made();
  }

  // Hands out the pieces to the first `workers` threads; the others leave.
  void Start(size_t pieces, unsigned workers, const Work& work) {
    Begin(pieces, workers, work);
    WakeAll();
  }

  // The worker that did the piece, once it is done; kNoWorker once a work failed.
  unsigned WaitFor(size_t piece) {
    std::unique_lock<Mutex> lock(mutex_);
    awaited_ = piece;
    pieceDone_.Wait(lock, [&] { return failed_ || doneBy_[piece] != kNoWorker; });
    return failed_ ? kNoWorker : doneBy_[piece];
  }

  void Free(unsigned worker) {
    {
      std::lock_guard<Mutex> lock(mutex_);
      busy_[worker] = false;
    }
    workerFree_[worker].NotifyOne();
  }

  // Stops handing out pieces and waits until every thread has left the crew;
  // then the first exception of a work, if any. The threads are not joined:
  // past Leave() they touch nothing of the crew, and waiting for each to end
  // costs the calling thread a tenth of a millisecond or more under Wine.
  std::exception_ptr End() noexcept {
    std::unique_lock<Mutex> lock(mutex_);
    stopped_ = true;
    lock.unlock();
    WakeAll();
    lock.lock();
    allLeft_.Wait(lock, [&] { return left_ == threads_.size(); });
    for (std::thread& thread : threads_)
      if (thread.joinable()) thread.detach();
    return error_;
  }

 private:
  void Make(unsigned threads) {
    threads_.reserve(threads);
    for (unsigned worker = 0; worker < threads; ++worker) {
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

  void Begin(size_t pieces, unsigned workers, const Work& work) {
    std::lock_guard<Mutex> lock(mutex_);
    doneBy_.assign(pieces, kNoWorker);
    pieces_ = pieces;
    workers_ = workers;
    work_ = &work;
    started_ = true;
  }

  void WakeAll() {
    pieceDone_.NotifyOne();
    for (size_t worker = 0; worker < threads_.size(); ++worker) workerFree_[worker].NotifyOne();
  }

  // A thread's last touch of the crew: under the lock, so that End() sees it
  // only once the thread is done with the mutex and the condition too.
  void Leave() {
    std::lock_guard<Mutex> lock(mutex_);
    ++left_;
    allLeft_.NotifyOne();
  }

  void Run(unsigned worker) {
    for (;;) {
      size_t piece;
      {
        std::unique_lock<Mutex> lock(mutex_);
        workerFree_[worker].Wait(lock, [&] {
          return stopped_ || failed_ || (started_ && (worker >= workers_ || !busy_[worker]));
        });
        if (stopped_ || failed_ || worker >= workers_ || next_ == pieces_) return;
        piece = next_++;
        busy_[worker] = true;
      }
      try {
        (*work_)(piece, worker);
      } catch (...) {
        {
          std::lock_guard<Mutex> lock(mutex_);
          if (!error_) error_ = std::current_exception();
          failed_ = true;
        }
        WakeAll();
        return;
      }
      bool awaited;
      {
        std::lock_guard<Mutex> lock(mutex_);
        doneBy_[piece] = worker;
        awaited = piece == awaited_;
      }
      if (awaited) pieceDone_.NotifyOne();
    }
  }

  mutable Mutex mutex_;
  Condition pieceDone_;  // the writer's
  std::unique_ptr<Condition[]> workerFree_;
  const Work* work_ = nullptr;  // the run's, once started
  size_t pieces_ = 0;
  unsigned workers_ = 0;  // the threads of the run, from the first
  size_t next_ = 0;
  size_t awaited_ = 0;  // the piece the calling thread waits for
  std::vector<unsigned> doneBy_;
  std::vector<bool> busy_;  // holds a piece not yet delivered
  bool started_ = false;
  bool stopped_ = false;
  bool failed_ = false;
  std::exception_ptr error_;
  Condition allLeft_;  // End()'s
  size_t left_ = 0;    // threads done with the crew
  std::vector<std::thread> threads_;
};

WorkCrew::WorkCrew(unsigned threads) : threads_(std::make_unique<Threads>(threads)) {}
WorkCrew::~WorkCrew() = default;

unsigned WorkCrew::Waiting() const {
  return threads_->Waiting();
}

namespace {

void RunHere(size_t pieces, const std::function<void(size_t, unsigned)>& work,
             const std::function<void(size_t, unsigned)>& deliver) {
  for (size_t piece = 0; piece < pieces; ++piece) {
    work(piece, 0);
    deliver(piece, 0);
  }
}

// Ends the run's threads however the run ends: an exception of a delivery
// leaves no thread working past it.
class EndOnExit {
 public:
  explicit EndOnExit(WorkCrew::Threads& threads) : threads_(threads) {}
  ~EndOnExit() { threads_.End(); }
  EndOnExit(const EndOnExit&) = delete;
  EndOnExit& operator=(const EndOnExit&) = delete;

 private:
  WorkCrew::Threads& threads_;
};

}  // namespace

void RunInOrder(size_t pieces, unsigned workers, const std::function<void(size_t, unsigned)>& work,
                const std::function<void(size_t, unsigned)>& deliver, WorkCrew* crew) {
  workers = static_cast<unsigned>(std::min<size_t>(workers, pieces));
  if (workers <= 1) return RunHere(pieces, work, deliver);
  std::unique_ptr<WorkCrew::Threads> own;
  WorkCrew::Threads* threads;
  if (crew) {
    threads = crew->threads_.get();
    workers = std::min(workers, threads->Waiting());
    if (workers == 0) return RunHere(pieces, work, deliver);
    threads->Start(pieces, workers, work);
  } else {
    own = std::make_unique<WorkCrew::Threads>(pieces, workers, work);
    threads = own.get();
    if (threads->Made() == 0) return RunHere(pieces, work, deliver);
  }
  EndOnExit end(*threads);
  for (size_t piece = 0; piece < pieces; ++piece) {
    const unsigned worker = threads->WaitFor(piece);
    if (worker == kNoWorker) break;
    deliver(piece, worker);  // an exception here ends the threads on the way out
    threads->Free(worker);
  }
  if (std::exception_ptr error = threads->End()) std::rethrow_exception(error);
}
