#pragma once
// Claims of a file name let go at the same moment from threads of their own,
// so that several of them see the same free name.
#include <algorithm>
#include <atomic>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "base/errors.h"

// The path each claim gave, or its failure's message (no name, and the failure
// on record), in text order.
inline std::vector<std::string> ClaimedAtOnce(int claims, const std::function<std::string()>& claim) {
  std::vector<std::string> names(claims);
  std::atomic<int> waiting(claims);
  std::vector<std::thread> threads;
  for (int i = 0; i < claims; ++i)
    threads.emplace_back([&, i] {
      --waiting;
      while (waiting > 0) std::this_thread::yield();
      try {
        names[i] = claim();
      } catch (const Exception& error) {
        names[i] = error.Message();
      }
    });
  for (std::thread& t : threads) t.join();
  std::sort(names.begin(), names.end());
  return names;
}
