#pragma once
// Numbered pieces of work spread over threads and handed back in order: the PNG
// writer compresses its strips on every core and writes them one after another.
#include <cstddef>
#include <functional>
#include <memory>

// Sentinel worker number: no worker.
inline constexpr unsigned kNoWorker = ~0u;

// Threads for one RunInOrder, made before its pieces are known: each waits,
// holding nothing, until the run hands it pieces. The silent run makes the PNG
// writer's before it copies the screen, when the cores are idle: under Wine
// making and starting a dozen threads takes longer than the strips of a
// 1920x1080 picture. The first thread makes the others, so the maker goes on
// at once. As many as can be made, up to `threads` (none when no thread can be
// made); a crew never given pieces lets its threads end when it goes. A crew
// serves one run: a later run given it works on the calling thread.
class WorkCrew {
 public:
  explicit WorkCrew(unsigned threads);
  ~WorkCrew();
  WorkCrew(const WorkCrew&) = delete;
  WorkCrew& operator=(const WorkCrew&) = delete;

  // The threads made and waiting for a run: none once a run had them.
  unsigned Waiting() const;

  class Threads;

 private:
  friend void RunInOrder(size_t, unsigned, const std::function<void(size_t, unsigned)>&,
                         const std::function<void(size_t, unsigned)>&, WorkCrew*);
  std::shared_ptr<Threads> threads_;  // shared with the threads: the last to end frees it
};

// work(piece, worker) runs once for each piece from 0 to pieces - 1, on one of
// up to `workers` threads (worker numbers from 0); deliver(piece, worker) runs
// on the calling thread in order of the pieces, each after its work ended. A
// worker starts no other piece until its last one was delivered, so whatever
// it keeps for a piece serves one piece at a time. The threads are the crew's
// first `workers` when one is given, made for this run otherwise. With one
// worker, or when no thread can be had, the calling thread works and delivers
// each piece in turn.
// The first exception of a work or a deliver stops the rest; it is raised on
// the calling thread once no thread works any more. Either way RunInOrder
// returns once every thread is done with the pieces; it does not wait for the
// threads to end (they end on their own a moment later).
void RunInOrder(size_t pieces, unsigned workers,
                const std::function<void(size_t piece, unsigned worker)>& work,
                const std::function<void(size_t piece, unsigned worker)>& deliver, WorkCrew* crew = nullptr);
