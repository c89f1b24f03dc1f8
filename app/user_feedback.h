#pragma once
// What tells the user that a capture runs and has ended: the busy cursor and
// the system beep. USER in the program, a recording fake in tests.

class UserFeedback {
 public:
  virtual ~UserFeedback() = default;
  virtual void ShowBusyCursor() = 0;
  virtual void ShowDefaultCursor() = 0;
  // The default system sound; never fails the capture.
  virtual void Beep() = 0;
};
