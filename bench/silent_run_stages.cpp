#include "bench/silent_run_stages.h"

#include <windows.h>
// libdeflate's allocations are counted with the program's own.
#include <libdeflate.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <vector>

#include "app/capture_system_win32.h"
#include "base/handles_win32.h"
#include "bench/counted_memory.h"
#include "bench/silent_run_clock.h"
#include "pictures/bmp_writer.h"
#include "pictures/date_time_names.h"
#include "pictures/jpeg_writer.h"
#include "pictures/lFileFuncs.h"
#include "pictures/png_writer.h"
#include "screen_copy/capture_areas.h"
#include "settings/settings_file.h"

namespace {
// A window of this process in front with the pointer over it in the arrow's
// shape: a pointer this process can copy and draw (under Wine, another
// process's pointer cannot be).
class OwnPointer {
 public:
  OwnPointer()
      : window_(CreateWindowExW(WS_EX_TOPMOST, L"STATIC", L"", WS_POPUP | WS_VISIBLE, 100, 100, 200, 200,
                                nullptr, nullptr, nullptr, nullptr)) {
    SetForegroundWindow(window_.Get());
    SetCursorPos(150, 150);
    MSG message;
    while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) DispatchMessageW(&message);
    SetCursor(LoadCursorW(nullptr, MAKEINTRESOURCEW(32512)));  // the arrow
  }

 private:
  UniqueWindow window_;
};
}  // namespace

StageTimes TimeStages(const std::string& iniFile, const std::string& ext, int rounds) {
  std::vector<double> settings, capture, naming, encode, write, clipboard, clipboardCopy, pointer,
      primaryArea, underPointerArea, dateTimeNaming, hdrDisplays;
  size_t pictureBytes = 0, streamBytes = 0, libjpegBytes = 0, pngBytes = 0, clipboardBytes = 0;
  Win32CaptureSystem system;
  OwnPointer ownPointer;
  libdeflate_set_memory_allocator(counted_memory::Allocate, counted_memory::Release);
  for (int round = 0; round <= rounds; ++round) {  // round 0 warms up
    Stopwatch settingsClock;
    CaptureSettings loaded = LoadSettings(iniFile);
    const double settingsMs = settingsClock.Milliseconds();

    Stopwatch captureClock;
    std::unique_ptr<SurfaceBitmap> image;
    {
      const ScreenDC dc = system.screen.AcquireScreenDC();
      const Rect primary = system.screen.PrimaryDisplay();
      image = system.screen.CreateImage(primary.right - primary.left, primary.bottom - primary.top);
      system.screen.CopyPixels(dc, 0, 0, *image);
      system.screen.ReleaseScreenDC(dc);
    }
    const double captureMs = captureClock.Milliseconds();
    pictureBytes = image->StorageSize();

    Stopwatch primaryClock;
    const CaptureArea primary = PrimaryScreenArea(system.screen);
    const double primaryMs = primaryClock.Milliseconds();
    Stopwatch underPointerClock;
    const CaptureArea underPointer = ScreenUnderPointerArea(system.screen, system.pointer);
    const double underPointerMs = underPointerClock.Milliseconds();
    if (IsEmpty(primary.place) || IsEmpty(underPointer.place)) std::fprintf(stderr, "no display found\n");
    Stopwatch hdrClock;
    const size_t hdrFound = system.hdr.HdrDisplays().size();
    const double hdrMs = hdrClock.Milliseconds();
    if (hdrFound) std::fprintf(stderr, "a display with HDR on\n");

    Stopwatch dateTimeClock;
    const LocalTime now = system.clock.Now();
    OutputFile datedFile =
        OutputFile::CreateUnnamed(FirstDateTimeFileName(loaded.FPath, loaded.FPrefix, ext, now));
    std::string dated = ClaimDateTimeFile(datedFile, loaded.FPath, loaded.FPrefix, ext, now);
    datedFile = OutputFile();
    const double dateTimeMs = dateTimeClock.Milliseconds();
    DeleteFileA(dated.c_str());

    Stopwatch namingClock;
    std::string written = FirstSerialFileName(loaded.FPath, loaded.FPrefix, ext);
    OutputFile file = OutputFile::CreateUnnamed(written);
    const double namingMs = namingClock.Milliseconds();
    // The name is given once the picture is whole: timed with the write.
    const auto claim = [&] { written = ClaimSerialFile(file, written, loaded.FPath, loaded.FPrefix, ext); };

    double encodeMs = 0, writeMs = 0;
    if (ext == ".bmp") {
      Stopwatch writeClock;
      WriteBmpFile(*image, file);
      claim();
      file = OutputFile();  // closed
      writeMs = writeClock.Milliseconds();
    } else if (ext == ".png") {
      counted_memory::ResetPeak();
      Stopwatch encodeClock;
      WritePngFile(*image, file);
      encodeMs = encodeClock.Milliseconds();
      pngBytes = counted_memory::Peak();
      Stopwatch writeClock;
      claim();
      file = OutputFile();
      writeMs = writeClock.Milliseconds();
    } else {
      counted_memory::ResetPeak();
      Stopwatch encodeClock;
      JpegStream stream = EncodeJpeg(*image, 100);
      encodeMs = encodeClock.Milliseconds();
      streamBytes = stream.buffer.Usable();
      libjpegBytes = counted_memory::Peak();
      Stopwatch writeClock;
      file.Write(stream.Data(), stream.size);
      claim();
      file = OutputFile();
      writeMs = writeClock.Milliseconds();
    }
    DeleteFileA(written.c_str());  // every round names the same first file

    // After the file, as the capture does it; the clipboard's copy is the
    // program's own memory too, though not on its heap.
    counted_memory::ResetPeak();
    Stopwatch clipboardClock;
    Win32Clipboard ownClipboard;  // each round its own, as each capture has
    if (ownClipboard.TryPut({image.get(), ""}) != Clipboard::Answer::Done)
      std::fprintf(stderr, "the clipboard was not filled\n");
    const double clipboardMs = clipboardClock.Milliseconds();
    clipboardBytes = kBmpInfoHeaderSize + image->StorageSize() + counted_memory::Peak();
    // What the copy alone costs: the rest is the system taking it (under Wine,
    // sending it to the server, which keeps the clipboard).
    Stopwatch copyClock;
    if (HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, kBmpInfoHeaderSize + image->StorageSize())) {
      std::memcpy(static_cast<uint8_t*>(GlobalLock(block)) + kBmpInfoHeaderSize, image->Storage(),
                  image->StorageSize());
      GlobalUnlock(block);
      GlobalFree(block);
    }
    const double copyMs = copyClock.Milliseconds();

    Stopwatch pointerClock;
    MousePointer::Shot taken;
    if (system.pointer.Take(taken)) {
      system.pointer.Draw(taken.shape, taken.left, taken.top, *image);
      system.pointer.Release(taken.shape);
    } else {
      std::fprintf(stderr, "no pointer to draw\n");
    }
    const double pointerMs = pointerClock.Milliseconds();

    if (round == 0) continue;
    settings.push_back(settingsMs);
    capture.push_back(captureMs);
    naming.push_back(namingMs);
    encode.push_back(encodeMs);
    write.push_back(writeMs);
    clipboard.push_back(clipboardMs);
    clipboardCopy.push_back(copyMs);
    pointer.push_back(pointerMs);
    primaryArea.push_back(primaryMs);
    underPointerArea.push_back(underPointerMs);
    dateTimeNaming.push_back(dateTimeMs);
    hdrDisplays.push_back(hdrMs);
  }
  StageTimes times{Median(settings), Median(capture), Median(naming), Median(encode), Median(write),
                   pictureBytes,     streamBytes,     libjpegBytes,   pngBytes};
  times.clipboard = Median(clipboard);
  times.clipboardCopy = Median(clipboardCopy);
  times.clipboardBytes = clipboardBytes;
  times.pointer = Median(pointer);
  times.primaryArea = Median(primaryArea);
  times.underPointerArea = Median(underPointerArea);
  times.dateTimeNaming = Median(dateTimeNaming);
  times.hdrDisplays = Median(hdrDisplays);
  return times;
}

NamingTimes TimeNamingWith999Files(const std::string& dir, int rounds) {
  for (int i = 0; i < 999; ++i) {
    char name[32];
    std::snprintf(name, sizeof name, "Screen%.3d.jpg", i);
    OutputFile::Create(dir + name);
  }
  std::vector<double> get, claim;
  for (int round = 0; round < rounds; ++round) {
    Stopwatch getClock;
    std::string name = LFileFunc::GetSerialFileName(dir, "Screen", ".jpg");
    get.push_back(getClock.Milliseconds());
    Stopwatch claimClock;
    const std::string first = FirstSerialFileName(dir, "Screen", ".jpg");
    OutputFile claimed = OutputFile::CreateUnnamed(first);
    const std::string named = ClaimSerialFile(claimed, first, dir, "Screen", ".jpg");
    claim.push_back(claimClock.Milliseconds());
    if (named != dir + "Screen999.jpg" || name != named)
      std::fprintf(stderr, "naming: unexpected %s\n", name.c_str());
    claimed = OutputFile();
    DeleteFileA(name.c_str());
  }
  return {Median(get), Median(claim)};
}

MarksBlock::MarksBlock() : name_("Local\\quarvelin-stages-" + std::to_string(GetCurrentProcessId())) {
  mapping_ = CreateFileMappingA(INVALID_HANDLE_VALUE, nullptr, PAGE_READWRITE, 0,
                                sizeof(silent_run_marks::Block), name_.c_str());
  if (mapping_)
    view_ = static_cast<silent_run_marks::Block*>(
        MapViewOfFile(mapping_, FILE_MAP_WRITE, 0, 0, sizeof(silent_run_marks::Block)));
  if (!view_) {
    std::fprintf(stderr, "no shared memory for the staged run's marks\n");
    std::exit(1);
  }
}

MarksBlock::~MarksBlock() {
  UnmapViewOfFile(view_);
  CloseHandle(mapping_);
}

void MarksBlock::Clear() {
  std::memset(view_, 0, sizeof *view_);
}

bool MarksBlock::Read(silent_run_marks::Block& block) const {
  block = *view_;
  return block.returning != 0;
}

RunStages MedianStages(const std::vector<StagedRun>& runs) {
  using namespace silent_run_marks;
  LARGE_INTEGER frequency;
  QueryPerformanceFrequency(&frequency);
  auto ms = [&](LONGLONG from, LONGLONG to) { return (to - from) * 1000.0 / frequency.QuadPart; };
  std::vector<double> stages[kCount], handOver, exit, total;
  for (const StagedRun& run : runs) {
    LONGLONG before = run.started;
    for (int i = 0; i < kCount; ++i) {
      stages[i].push_back(ms(before, run.marks.at[i]));
      before = run.marks.at[i];
    }
    handOver.push_back(ms(before, run.marks.returning));
    exit.push_back(ms(run.marks.returning, run.ended));
    total.push_back(ms(run.started, run.ended));
  }
  RunStages medians;
  for (int i = 0; i < kCount; ++i) medians.stage[i] = Median(stages[i]);
  medians.handOver = Median(handOver);
  medians.exit = Median(exit);
  medians.total = Median(total);
  return medians;
}
