#pragma once
// Numbered pieces of work spread over threads and handed back in order: the PNG
// writer compresses its strips on every core and writes them one after another.
#include <cstddef>
#include <functional>

// Sentinel worker number: no worker.
inline constexpr unsigned kNoWorker = ~0u;

// work(piece, worker) runs once for each piece from 0 to pieces - 1, on one of
// up to `workers` threads (worker numbers from 0); deliver(piece, worker) runs
// on the calling thread in order of the pieces, each after its work ended. A
// worker starts no other piece until its last one was delivered, so whatever
// it keeps for a piece serves one piece at a time. With one worker, or when no
// thread can be made, the calling thread works and delivers each piece in turn.
// The first exception of a work or a deliver stops the rest; it is raised on
// the calling thread once no thread works any more. Either way RunInOrder
// returns once every thread is done with the pieces; it does not wait for the
// threads to end (they end on their own a moment later).
void RunInOrder(size_t pieces, unsigned workers,
                const std::function<void(size_t piece, unsigned worker)>& work,
                const std::function<void(size_t piece, unsigned worker)>& deliver);
