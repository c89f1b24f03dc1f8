#include "pictures/ordered_work.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <memory>
#include <mutex>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

namespace {

// Work that takes longer the earlier its piece, so the pieces end out of order.
void Linger(size_t piece, size_t pieces) {
  std::this_thread::sleep_for(std::chrono::milliseconds(pieces - piece));
}

// Every piece delivered once, in order, by the worker that did it, after its
// work; and no worker takes a piece while its last one waits to be delivered.
// The same on a crew made before: no worker numbered past the run's workers
// nor past the crew's threads.
TEST(RunInOrder, DeliversEachPieceInOrderFromTheWorkerThatDidIt) {
  struct Case {
    unsigned workers;
    unsigned crew;  // threads made before; 0: none
  };
  const Case cases[] = {{1, 0}, {2, 0}, {3, 0}, {8, 0}, {3, 8}, {8, 3}, {8, 8}, {20, 20}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.workers) + " workers, a crew of " + std::to_string(c.crew));
    const unsigned workers = c.workers;
    std::unique_ptr<WorkCrew> crew = c.crew ? std::make_unique<WorkCrew>(c.crew) : nullptr;
    const unsigned most = c.crew ? std::min(c.workers, c.crew) : c.workers;
    const size_t pieces = 13;
    std::mutex mutex;
    std::vector<unsigned> doneBy(pieces, kNoWorker);
    std::vector<bool> holding(workers, false);
    std::vector<size_t> delivered;
    bool overlapped = false;
    RunInOrder(
        pieces, workers,
        [&](size_t piece, unsigned worker) {
          {
            std::lock_guard<std::mutex> lock(mutex);
            if (holding.at(worker)) overlapped = true;
            holding[worker] = true;
          }
          Linger(piece, pieces);
          std::lock_guard<std::mutex> lock(mutex);
          doneBy.at(piece) = worker;
        },
        [&](size_t piece, unsigned worker) {
          std::lock_guard<std::mutex> lock(mutex);
          EXPECT_EQ(doneBy.at(piece), worker) << piece;
          EXPECT_LT(worker, most) << piece;
          holding.at(worker) = false;
          delivered.push_back(piece);
        },
        crew.get());
    std::vector<size_t> inOrder(pieces);
    for (size_t i = 0; i < pieces; ++i) inOrder[i] = i;
    EXPECT_EQ(delivered, inOrder);
    EXPECT_FALSE(overlapped);
  }
}

// A failure on a worker's thread or in a delivery reaches the caller as it was
// raised, and only once no thread works any more; nothing after the failing
// piece is delivered.
TEST(RunInOrder, AFailureReachesTheCallerAfterEveryThreadEnded) {
  struct Case {
    const char* name;
    bool inWork;
    unsigned workers;
    bool crewBefore;
  };
  const Case cases[] = {
      {"work, one thread", true, 1, false},        {"work, many threads", true, 4, false},
      {"work, a crew made before", true, 4, true}, {"delivery, one thread", false, 1, false},
      {"delivery, many threads", false, 4, false}, {"delivery, a crew made before", false, 4, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::unique_ptr<WorkCrew> crew = c.crewBefore ? std::make_unique<WorkCrew>(c.workers) : nullptr;
    const size_t pieces = 40, failing = 5;
    std::atomic<int> working{0};
    std::vector<size_t> delivered;
    try {
      RunInOrder(
          pieces, c.workers,
          [&](size_t piece, unsigned) {
            ++working;
            std::this_thread::sleep_for(std::chrono::milliseconds(piece == failing ? 1 : 5));
            --working;
            if (c.inWork && piece == failing) throw std::invalid_argument("piece 5");
          },
          [&](size_t piece, unsigned) {
            delivered.push_back(piece);
            if (!c.inWork && piece == failing) throw std::invalid_argument("piece 5");
          },
          crew.get());
      ADD_FAILURE() << "no failure";
    } catch (const std::invalid_argument& error) {
      EXPECT_STREQ(error.what(), "piece 5");
      EXPECT_EQ(working.load(), 0);
    }
    ASSERT_LE(delivered.size(), failing + 1);
    for (size_t i = 0; i < delivered.size(); ++i) EXPECT_EQ(delivered[i], i);
    if (!c.inWork) {
      EXPECT_EQ(delivered.size(), failing + 1);
    }
  }
}

// A crew made before waits with its threads until a run takes them, and
// serves that one run: a run given it afterwards works on the calling thread.
// A crew no run took ends its threads when it goes.
TEST(WorkCrew, ServesOneRunThenTheCallingThreadWorks) {
  { WorkCrew unused(4); }
  WorkCrew crew(4);
  EXPECT_EQ(crew.Waiting(), 4u);
  const std::thread::id caller = std::this_thread::get_id();
  for (int run = 0; run < 2; ++run) {
    SCOPED_TRACE(run);
    std::mutex mutex;
    std::vector<std::thread::id> workedOn;
    std::vector<size_t> delivered;
    RunInOrder(
        8, 4,
        [&](size_t, unsigned) {
          std::lock_guard<std::mutex> lock(mutex);
          workedOn.push_back(std::this_thread::get_id());
        },
        [&](size_t piece, unsigned) { delivered.push_back(piece); }, &crew);
    EXPECT_EQ(delivered, (std::vector<size_t>{0, 1, 2, 3, 4, 5, 6, 7}));
    const bool here =
        std::all_of(workedOn.begin(), workedOn.end(), [&](std::thread::id id) { return id == caller; });
    EXPECT_EQ(here, run == 1);
    EXPECT_EQ(crew.Waiting(), 0u);
  }
}

}  // namespace
