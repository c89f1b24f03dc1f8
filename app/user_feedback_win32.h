#pragma once
#include "app/user_feedback.h"

// The system's wait cursor and arrow, and MessageBeep.
class Win32UserFeedback : public UserFeedback {
 public:
  void ShowBusyCursor() override;
  void ShowDefaultCursor() override;
  void Beep() override;
};
