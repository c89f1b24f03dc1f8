#include "pictures/ordered_work.h"

#include <algorithm>
#include <exception>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "base/thread_sync.h"

// What the threads share. Each thread holds it as long as it runs, so that
// no one need wait for the threads to end: the last to go frees it. Each waits
// on a condition of its own, so a change wakes only the thread it concerns.
class WorkCrew::Threads {
 public:
  using Work = std::function<void(size_t, unsigned)>;

  // Threads that wait for a run's Start. The first makes the others, so that
  // the caller goes on at once (to copy the screen) while they are made.
  static std::shared_ptr<Threads> Waiting(unsigned threads) {
    std::shared_ptr<Threads> crew = std::make_shared<Threads>(threads);
    crew->planned_ = threads;
    if (threads == 0 || !crew->Spawn(0, [crew, threads] {
          crew->MakeFrom(crew, 1, threads);
          crew->Run(0);
        }))
      crew->planned_ = 0;
    return crew;
  }
  // Threads for this run: each takes its first piece as soon as it starts.
  static std::shared_ptr<Threads> For(size_t pieces, unsigned workers, const Work& work) {
    std::shared_ptr<Threads> crew = std::make_shared<Threads>(workers);
    crew->Begin(pieces, workers, work);
    crew->MakeFrom(crew, 0, workers);
    return crew;
  }

  explicit Threads(unsigned threads) : workerFree_(new Condition[threads]), busy_(threads, false) {}
  Threads(const Threads&) = delete;
  Threads& operator=(const Threads&) = delete;

  unsigned Made() const { return made_; }

  // The threads waiting for pieces, made or being made: none once a run had them.
  unsigned Waiting() const {
    std::lock_guard<Mutex> lock(mutex_);
    return started_ || stopped_ ? 0 : planned_;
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

  // Stops handing out pieces and waits until no thread works on one; then the
  // first exception of a work, if any. The threads end on their own: waiting
  // for them costs the calling thread a tenth of a millisecond or more under
  // Wine, and past this they touch nothing of the run.
  std::exception_ptr End() noexcept {
    std::unique_lock<Mutex> lock(mutex_);
    stopped_ = true;
    lock.unlock();
    WakeAll();
    lock.lock();
    idle_.Wait(lock, [&] { return working_ == 0; });
    return error_;
  }

 private:
  // A thread for the worker that runs `body` (which holds the crew); false
  // when none can be made. Counted before it starts, so that a thread it makes
  // in turn counts after it.
  template <typename Body>
  bool Spawn(unsigned worker, Body body) {
    {
      std::lock_guard<Mutex> lock(mutex_);
      made_ = worker + 1;
    }
    try {
      std::thread(body).detach();
      return true;
    } catch (const std::exception&) {
      // No thread (std::system_error) or no memory for one: the threads
      // made so far do all the work. Thrown on, it would leave them running.
      std::lock_guard<Mutex> lock(mutex_);
      made_ = worker;
      return false;
    }
  }

  // The workers from `first` to `threads` - 1, until one cannot be made or the
  // crew is stopped; then the threads there are are all it has.
  void MakeFrom(const std::shared_ptr<Threads>& crew, unsigned first, unsigned threads) {
    for (unsigned worker = first; worker < threads; ++worker) {
      {
        std::lock_guard<Mutex> lock(mutex_);
        if (stopped_) break;
      }
      if (!Spawn(worker, [crew, worker] { crew->Run(worker); })) break;
    }
    std::lock_guard<Mutex> lock(mutex_);
    planned_ = made_;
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
    unsigned made;
    {
      std::lock_guard<Mutex> lock(mutex_);
      made = made_;
    }
    for (unsigned worker = 0; worker < made; ++worker) workerFree_[worker].NotifyOne();
  }

  // Done with a piece, however it went; under the lock.
  void Rest() {
    if (--working_ == 0 && stopped_) idle_.NotifyOne();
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
        ++working_;
      }
      try {
        (*work_)(piece, worker);
      } catch (...) {
        {
          std::lock_guard<Mutex> lock(mutex_);
          if (!error_) error_ = std::current_exception();
          failed_ = true;
          Rest();
        }
        WakeAll();
        return;
      }
      bool awaited;
      {
        std::lock_guard<Mutex> lock(mutex_);
        doneBy_[piece] = worker;
        awaited = piece == awaited_;
        Rest();
      }
      if (awaited) pieceDone_.NotifyOne();
    }
  }

  mutable Mutex mutex_;
  Condition pieceDone_;  // the writer's
  std::unique_ptr<Condition[]> workerFree_;
  unsigned made_ = 0;           // threads started, from the first
  unsigned planned_ = 0;        // threads made and to be made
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
  Condition idle_;      // End()'s
  size_t working_ = 0;  // threads in a work
};

WorkCrew::WorkCrew(unsigned threads) : threads_(Threads::Waiting(threads)) {}

WorkCrew::~WorkCrew() {
  threads_->End();
}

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
  std::shared_ptr<WorkCrew::Threads> own;
  WorkCrew::Threads* threads;
  if (crew) {
    threads = crew->threads_.get();
    workers = std::min(workers, threads->Waiting());
    if (workers == 0) return RunHere(pieces, work, deliver);
    threads->Start(pieces, workers, work);
  } else {
    own = WorkCrew::Threads::For(pieces, workers, work);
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
