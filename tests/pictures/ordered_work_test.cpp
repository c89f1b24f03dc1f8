#include "pictures/ordered_work.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <mutex>
#include <stdexcept>
#include <thread>
#include <vector>

namespace {

// Work that takes longer the earlier its piece, so the pieces end out of order.
void Linger(size_t piece, size_t pieces) {
  std::this_thread::sleep_for(std::chrono::milliseconds(pieces - piece));
}

// Every piece delivered once, in order, by the worker that did it, after its
// work; and no worker takes a piece while its last one waits to be delivered.
TEST(RunInOrder, DeliversEachPieceInOrderFromTheWorkerThatDidIt) {
  for (unsigned workers : {1u, 2u, 3u, 8u}) {
    SCOPED_TRACE(workers);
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
          holding.at(worker) = false;
          delivered.push_back(piece);
        });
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
  };
  const Case cases[] = {{"work, one thread", true, 1},
                        {"work, many threads", true, 4},
                        {"delivery, one thread", false, 1},
                        {"delivery, many threads", false, 4}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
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
          });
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

}  // namespace
