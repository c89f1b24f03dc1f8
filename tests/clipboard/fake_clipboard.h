#pragma once
// A clipboard that answers in turn as the test tells it, the last answer again
// and again, on a clock of its own: the first try takes firstTryMs on it, each
// later one tryMs, each wait what it asks for.
#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "clipboard/clipboard.h"

class FakeClipboard : public Clipboard {
 public:
  // With a log, the first try is recorded there as "clipboard".
  explicit FakeClipboard(std::vector<std::string>* log = nullptr) : log_(log) {}

  std::vector<Answer> answers = {Answer::Done};
  int tries = 0;
  uint32_t clock = 1000, firstTryMs = 0, tryMs = 0, slept = 0;
  // What the clipboard holds: the storage of the picture put there and the
  // path, or what was there before.
  std::vector<uint8_t> content = {'o', 'l', 'd'};
  std::string path = "old";

  Answer TryPut(const ClipboardContent& put) override {
    if (tries++ == 0 && log_) log_->push_back("clipboard");
    clock += tries == 1 ? firstTryMs : tryMs;
    const Answer answer = answers[std::min<size_t>(tries, answers.size()) - 1];
    if (answer == Answer::Done) {
      content.clear();
      if (put.picture)
        content.assign(put.picture->Storage(), put.picture->Storage() + put.picture->StorageSize());
      path = put.path;
    }
    return answer;
  }
  uint32_t Milliseconds() override { return clock; }
  void Sleep(uint32_t milliseconds) override {
    clock += milliseconds;
    slept += milliseconds;
  }
  void Answered(const Tries& tries) override {
    ++toldTimes;
    told = tries;
  }
  // What it was told of the tries, and how often.
  Tries told;
  int toldTimes = 0;

 private:
  std::vector<std::string>* log_;
};
