#pragma once
// The steps of one silent run, done one by one inside this process with the
// program's own libraries, each on a clock. The product carries no timing code.
#include <windows.h>

#include <string>
#include <vector>

#include "bench/silent_run_marks.h"

struct StageTimes {     // medians, milliseconds
  double settings = 0;  // LoadSettings from the INI file
  double capture = 0;   // screen DC, white DIB section, blit, DC released
  double naming = 0;    // the first free name and the unnamed file, empty directory
  double encode = 0;    // EncodeJpeg at quality 100; for PNG the whole streamed write
  double write = 0;     // the file's bytes written, the file named and closed
  // The program's own memory in the last round (JPEG only): the picture, the
  // JPEG stream's buffer and libjpeg's working memory at its peak. Wine's own
  // copy of the screen is not the program's and is not counted.
  size_t pictureBytes = 0;
  size_t streamBytes = 0;
  size_t libjpegBytes = 0;
  // The PNG writer's peak beyond the picture: its buffers and libdeflate's.
  size_t pngBytes = 0;
  // The picture put on the clipboard after the file (the clipboard's copy of
  // it, and any heap the step takes at its peak), and the pointer taken and
  // drawn into the picture: this process's own pointer, which it can draw.
  double clipboard = 0;
  double clipboardCopy = 0;  // of which the copy alone: a new memory block filled with the picture
  size_t clipboardBytes = 0;
  double pointer = 0;
  // Finding what a screen capture copies: the primary display, or the display
  // under the pointer (the pointer read, the displays listed); naming the file
  // by date and time (the unnamed file made and named, empty folder).
  double primaryArea = 0;
  double underPointerArea = 0;
  double dateTimeNaming = 0;
  // Finding the displays with HDR on (the displays' configuration read; on
  // standard displays, as under Wine, nothing else): what HDR adds to every
  // capture of standard displays.
  double hdrDisplays = 0;
};

// ext: ".jpg", ".bmp" or ".png"; the pictures go where the settings file says.
StageTimes TimeStages(const std::string& iniFile, const std::string& ext, int rounds);

struct NamingTimes {  // medians, milliseconds
  double getSerialFileName = 0;
  double claimSerialFile = 0;
};

// With Screen000.jpg to Screen998.jpg present, so that the 1000th name is found.
NamingTimes TimeNamingWith999Files(const std::string& dir, int rounds);

// The shared memory staged_silent_run leaves its marks in, under a name of its
// own; emptied before each run, so that a run that marks nothing shows.
class MarksBlock {
 public:
  MarksBlock();
  ~MarksBlock();
  MarksBlock(const MarksBlock&) = delete;
  MarksBlock& operator=(const MarksBlock&) = delete;
  const std::string& Name() const { return name_; }
  void Clear();
  // False when the run left no marks.
  bool Read(silent_run_marks::Block& block) const;

 private:
  std::string name_;
  HANDLE mapping_ = nullptr;
  silent_run_marks::Block* view_ = nullptr;
};

// One whole staged run: its marks and the counter's readings at its parent
// just before the process was created and once its end was seen.
struct StagedRun {
  silent_run_marks::Block marks;
  LONGLONG started, ended;
};

struct RunStages {                              // medians, milliseconds
  double stage[silent_run_marks::kCount] = {};  // each up to its mark from the one before
  double handOver = 0;                          // the marks written into the shared memory
  double exit = 0;                              // WinMain's return to the end its parent sees
  double total = 0;                             // the whole process as its parent sees it
};

RunStages MedianStages(const std::vector<StagedRun>& runs);
