// Times "quarvelin.exe /s" as a whole process against bare_capture.exe doing the
// least the same job needs, both started from here so that Wine's own start is
// in both figures alike, for JPEG, BMP and PNG; then the stages inside the
// program, the naming cost with 999 files present, and the memory a run adds.
// With "png" after the rounds, the PNG run alone against bare_capture with
// libpng, its stages and its memory (the larger screens); with "stages", the
// whole runs and each stage of a whole run from the process's start to its end.
//   silent_run_bench QUARVELIN_EXE BARE_CAPTURE_EXE SCRATCH_DIR [ROUNDS [png|stages]]
#include <windows.h>
// After windows.h, which it relies on.
#include <psapi.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "base/handles_win32.h"
#include "bench/silent_run_clock.h"
#include "bench/silent_run_stages.h"
#include "pictures/bitmap24.h"
#include "pictures/png_writer.h"
#include "tests/app/process_child.h"

namespace {

constexpr DWORD kRunTimeoutMs = 60000;

std::wstring Widen(const std::string& ascii) {
  return std::wstring(ascii.begin(), ascii.end());
}

// A copy of the program with its own settings, writing into out\ beside it.
struct Installation {
  std::string dir;
  std::string Exe() const { return dir + "quarvelin.exe"; }
  std::string Ini() const { return dir + "quarvelin.ini"; }
  std::string Output() const { return dir + "out\\"; }
};

// option: a key set to 1 as well (CopyToClipboard, CapturePointer,
// CaptureScreenUnderPointer, NameByDateTime), or none.
Installation Install(const std::string& exe, const std::string& dir, bool captureScreen, bool bmp, bool png,
                     const char* option = nullptr) {
  Installation installation{dir};
  CreateDirectoryA(dir.c_str(), nullptr);
  CreateDirectoryA(installation.Output().c_str(), nullptr);
  if (!CopyFileA(exe.c_str(), installation.Exe().c_str(), FALSE)) {
    std::fprintf(stderr, "cannot copy %s\n", exe.c_str());
    std::exit(1);
  }
  WritePrivateProfileStringA("Quarvelin", "CaptureScreen", captureScreen ? "1" : "0",
                             installation.Ini().c_str());
  WritePrivateProfileStringA("Quarvelin", "SaveBMPFormat", bmp ? "1" : "0", installation.Ini().c_str());
  if (png) WritePrivateProfileStringA("Quarvelin", "SavePNGFormat", "1", installation.Ini().c_str());
  WritePrivateProfileStringA("Quarvelin", "Prefix", "Screen", installation.Ini().c_str());
  WritePrivateProfileStringA("Quarvelin", "Path", installation.Output().c_str(), installation.Ini().c_str());
  if (option) WritePrivateProfileStringA("Quarvelin", option, "1", installation.Ini().c_str());
  return installation;
}

struct Run {
  double ms = 0;
  SIZE_T peakWorkingSet = 0;
  LONGLONG started = 0, ended = 0;  // the performance counter around the process
};

LONGLONG Counter() {
  LARGE_INTEGER now;
  QueryPerformanceCounter(&now);
  return now.QuadPart;
}

// watchMemory polls the child every millisecond for its peak working set, which
// this Wine reads from the kernel's VmHWM, a true peak; its PeakPagefileUsage is
// only the current value. Timed runs do not poll, so both sides run undisturbed.
Run Launch(const std::string& commandLine, bool watchMemory) {
  Stopwatch clock;
  Run run;
  run.started = Counter();
  ChildProcess child = ChildProcess::StartSuspended(Widen(commandLine));
  child.Resume();
  if (watchMemory) {
    while (!child.WaitForExit(1)) {
      PROCESS_MEMORY_COUNTERS counters = {};
      if (GetProcessMemoryInfo(child.Handle(), &counters, sizeof counters) &&
          counters.PeakWorkingSetSize > run.peakWorkingSet)
        run.peakWorkingSet = counters.PeakWorkingSetSize;
    }
  } else if (!child.WaitForExit(kRunTimeoutMs)) {
    std::fprintf(stderr, "%s did not end\n", commandLine.c_str());
    std::exit(1);
  }
  run.ended = Counter();
  run.ms = clock.Milliseconds();
  if (child.ExitCode() != 0)
    std::fprintf(stderr, "%s ended with %lu\n", commandLine.c_str(), child.ExitCode());
  return run;
}

// Removes the files the pattern names (a file's name, or with * for the names
// by date and time); whether there were any.
bool RemoveWritten(const std::string& pattern) {
  WIN32_FIND_DATAA entry;
  HANDLE find = FindFirstFileA(pattern.c_str(), &entry);
  if (find == INVALID_HANDLE_VALUE) return false;
  const std::string folder = pattern.substr(0, pattern.rfind('\\') + 1);
  do {
    DeleteFileA((folder + entry.cFileName).c_str());
  } while (FindNextFileA(find, &entry));
  FindClose(find);
  return true;
}

struct Pair {
  double program, bare;
};

// A command and the file each run of it leaves (a pattern for names by date
// and time), which is removed after it.
struct Timed {
  std::string command, written;
};

Timed SilentRun(const Installation& installation, const char* ext, const char* name = "Screen000") {
  return {"\"" + installation.Exe() + "\" /s", installation.Output() + name + ext};
}

// The medians of each command, run in turn round after round so that drift in
// a shared machine hits them all alike.
std::vector<double> TimeInTurn(const std::vector<Timed>& commands, int rounds) {
  std::vector<std::vector<double>> times(commands.size());
  for (int round = 0; round <= rounds; ++round) {  // round 0 warms up
    for (size_t i = 0; i < commands.size(); ++i) {
      const double ms = Launch(commands[i].command, false).ms;
      if (!RemoveWritten(commands[i].written))
        std::fprintf(stderr, "%s wrote no %s\n", commands[i].command.c_str(), commands[i].written.c_str());
      if (round > 0) times[i].push_back(ms);
    }
  }
  std::vector<double> medians;
  for (std::vector<double>& t : times) medians.push_back(Median(t));
  return medians;
}

// The program's steps in a process of their own (staged_silent_run, installed
// beside the program under its own name with the same settings), in turn with
// the program itself, whose whole run it should match, and with a program
// that only starts and ends.
struct StagedTimes {
  RunStages stages;
  double program = 0;
  double startAndExit = 0;
};

StagedTimes TimeStagedRuns(const Installation& installation, const char* ext, const std::string& stagedExe,
                           const std::string& startAndExit, MarksBlock& marks, int rounds) {
  const std::string staged = installation.dir + "quarvelin-staged.exe";
  if (!CopyFileA(stagedExe.c_str(), staged.c_str(), FALSE) ||
      !CopyFileA(installation.Ini().c_str(), (installation.dir + "quarvelin-staged.ini").c_str(), FALSE)) {
    std::fprintf(stderr, "cannot install %s\n", staged.c_str());
    std::exit(1);
  }
  const Timed program = SilentRun(installation, ext);
  const std::string stagedCommand = "\"" + staged + "\" /s " + marks.Name();
  std::vector<StagedRun> runs;
  std::vector<double> programTimes, startAndExitTimes;
  for (int round = 0; round <= rounds; ++round) {  // round 0 warms up
    const double programMs = Launch(program.command, false).ms;
    if (!RemoveWritten(program.written)) std::fprintf(stderr, "%s wrote nothing\n", program.command.c_str());
    const double startAndExitMs = Launch(startAndExit, false).ms;
    marks.Clear();
    const Run run = Launch(stagedCommand, false);
    StagedRun stagedRun = {{}, run.started, run.ended};
    if (!marks.Read(stagedRun.marks) || !RemoveWritten(program.written)) {
      std::fprintf(stderr, "%s left no marks or no file\n", stagedCommand.c_str());
      continue;
    }
    if (round == 0) continue;
    programTimes.push_back(programMs);
    startAndExitTimes.push_back(startAndExitMs);
    runs.push_back(stagedRun);
  }
  return {MedianStages(runs), Median(programTimes), Median(startAndExitTimes)};
}

std::string BesideThisProgram(const char* name) {
  char path[MAX_PATH];
  const DWORD length = GetModuleFileNameA(nullptr, path, MAX_PATH);
  std::string folder(path, length);
  return folder.substr(0, folder.rfind('\\') + 1) + name;
}

struct Peak {
  double mb;
  DWORD leftoverBytes;  // of the file the run wrote
};

Peak MedianPeak(const std::string& command, const std::string& leftover, int rounds) {
  std::vector<double> peaks;
  DWORD bytes = 0;
  for (int round = 0; round < rounds; ++round) {
    peaks.push_back(Launch(command, true).peakWorkingSet / 1048576.0);
    WIN32_FILE_ATTRIBUTE_DATA data = {};
    bytes = GetFileAttributesExA(leftover.c_str(), GetFileExInfoStandard, &data) ? data.nFileSizeLow : 0;
    DeleteFileA(leftover.c_str());
  }
  return {Median(peaks), bytes};
}

// This Wine reports the desktop as the foreground window to a process that has
// made a window of its own, so a window capture with nothing in front takes the
// whole screen. The baseline run captures this one-pixel window instead.
class OnePixelForeground {
 public:
  OnePixelForeground()
      : window_(CreateWindowExW(WS_EX_TOPMOST, L"STATIC", L"", WS_POPUP | WS_VISIBLE, 0, 0, 1, 1, nullptr,
                                nullptr, nullptr, nullptr)) {
    SetForegroundWindow(window_.Get());
    MSG message;
    while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) DispatchMessageW(&message);
  }

 private:
  UniqueWindow window_;
};

// The PNG run against bare_capture with libpng at its defaults, and the
// program's own memory for it.
// The PNG writer's memory goal beside a picture of this size: 1.3x the raw
// picture, or the picture and 1.5 MB a thread it takes, whichever is more.
std::string PngMemoryGoal(int width, int height) {
  const double rawMB = width * 3.0 * height / 1048576.0;
  const unsigned threads = PngThreadsFor(Bitmap24(width, height));
  const double goalMB = std::max(1.3 * rawMB, rawMB + 1.5 * threads);
  char text[96];
  std::snprintf(text, sizeof text, "goal <= %.2fx: 1.3x, or the picture + 1.5 MB for each of %u threads",
                goalMB / rawMB, threads);
  return text;
}

void PrintPngRun(const Pair& run, const StageTimes& p, int rounds) {
  const int width = GetSystemMetrics(SM_CXSCREEN), height = GetSystemMetrics(SM_CYSCREEN);
  const double rawMB = width * 3.0 * height / 1048576.0;
  std::printf(
      "PNG silent run of the %d-bit program, %dx%d screen, medians of %d rounds: quarvelin.exe /s %.2f ms, "
      "bare_capture.exe with libpng %.2f ms: ratio %.2f (goal <= 0.8)\n",
      int{sizeof(void*) * 8}, width, height, rounds, run.program, run.bare, run.program / run.bare);
  std::printf(
      "  stages: capture %.2f ms, encode %.2f ms, write %.2f ms; own memory: picture %.2f MB + PNG writer "
      "and "
      "libdeflate %.2f MB = %.2fx the raw picture (%s)\n",
      p.capture, p.encode, p.write, p.pictureBytes / 1048576.0, p.pngBytes / 1048576.0,
      (p.pictureBytes + p.pngBytes) / 1048576.0 / rawMB, PngMemoryGoal(width, height).c_str());
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 4) {
    std::fprintf(
        stderr, "usage: silent_run_bench QUARVELIN_EXE BARE_CAPTURE_EXE SCRATCH_DIR [ROUNDS [png|stages]]\n");
    return 2;
  }
  const std::string exe = argv[1], bare = argv[2];
  std::string scratch = argv[3];
  if (scratch.back() != '\\') scratch += '\\';
  const int rounds = argc > 4 ? std::atoi(argv[4]) : 15;
  const bool pngOnly = argc > 5 && std::string(argv[5]) == "png";
  // The whole runs and their stages alone, without the choices, naming and memory.
  const bool stagesOnly = argc > 5 && std::string(argv[5]) == "stages";

  struct Format {
    const char* name;
    const char* ext;   // the program's file
    const char* mode;  // bare_capture's
    Installation installation;
    Pair run;
    StageTimes stages;
    StagedTimes staged;
  };
  Format formats[] = {
      {"JPEG", ".jpg", "jpg", Install(exe, scratch + "jpeg\\", true, false, false), {}, {}, {}},
      {"BMP", ".bmp", "bmp", Install(exe, scratch + "bmp\\", true, true, false), {}, {}, {}},
      {"PNG", ".png", "png", Install(exe, scratch + "png\\", true, false, true), {}, {}, {}},
  };
  const Installation idle = Install(exe, scratch + "idle\\", false, false, false);  // window capture
  auto bareCommand = [&](const char* mode, const std::string& file) {
    return "\"" + bare + "\" " + mode + " \"" + file + "\"";
  };
  auto bareFile = [&](const Format& f) { return scratch + "bare" + f.ext; };

  for (Format& f : formats) {
    if (pngOnly && std::string(f.mode) != "png") continue;
    const std::vector<double> t = TimeInTurn(
        {SilentRun(f.installation, f.ext), {bareCommand(f.mode, bareFile(f)), bareFile(f)}}, rounds);
    f.run = {t[0], t[1]};
    f.stages = TimeStages(f.installation.Ini(), f.ext, rounds);
  }
  MarksBlock marks;
  for (Format& f : formats) {
    if (pngOnly) continue;
    f.staged = TimeStagedRuns(f.installation, f.ext, BesideThisProgram("staged_silent_run.exe"),
                              bareCommand("none", bareFile(f)), marks, rounds);
  }
  if (pngOnly) {
    PrintPngRun(formats[2].run, formats[2].stages, rounds);
    return 0;
  }
  auto row = [&](const char* label, auto value, const char* unit) {
    std::printf("%-50s", label);
    for (const Format& f : formats) std::printf(" %9.2f%s", value(f), unit);
    std::printf("\n");
  };
  // The whole runs against the bare program, the stages inside the program and
  // the stages of a whole run.
  auto printRunsAndStages = [&]() {
    std::printf("%-50s", "");
    for (const Format& f : formats) std::printf(" %12s", f.name);
    std::printf("\n");
    row(
        "quarvelin.exe /s, whole process", [](const Format& f) { return f.run.program; }, " ms");
    row(
        "bare_capture.exe, whole process", [](const Format& f) { return f.run.bare; }, " ms");
    row(
        "ratio (goal <= 1.10)", [](const Format& f) { return f.run.program / f.run.bare; }, "   ");
    std::printf(
        "  (bare_capture: DC, DIB section, one blit, then libjpeg-turbo q100, the BMP headers, or libpng\n"
        "   with zlib at their defaults, one file)\n");
    std::printf("stages inside the program (same steps with its libraries, in-process):\n");
    row(
        "  capture: DC + DIB + blit", [](const Format& f) { return f.stages.capture; }, " ms");
    row(
        "  encode (JPEG q100; PNG streams, with its writes)", [](const Format& f) { return f.stages.encode; },
        " ms");
    row(
        "  write (bytes + close)", [](const Format& f) { return f.stages.write; }, " ms");
    row(
        "  settings (LoadSettings)", [](const Format& f) { return f.stages.settings; }, " ms");
    row(
        "  naming (ClaimSerialFile, empty)", [](const Format& f) { return f.stages.naming; }, " ms");
    row(
        "  rest: start-up, settings, naming, exit",
        [](const Format& f) { return f.run.program - f.stages.capture - f.stages.encode - f.stages.write; },
        " ms");
    std::printf(
        "a whole silent run stage by stage (staged_silent_run: the program's own calls in its order, "
        "marked,\n"
        "in turn with the program and a program that only starts and ends):\n");
    for (int i = 0; i < silent_run_marks::kCount; ++i)
      row((std::string("  ") + silent_run_marks::kStageNames[i]).c_str(),
          [i](const Format& f) { return f.staged.stages.stage[i]; }, " ms");
    row(
        "  the marks handed over", [](const Format& f) { return f.staged.stages.handOver; }, " ms");
    row(
        "  exit: WinMain's return to the end seen", [](const Format& f) { return f.staged.stages.exit; },
        " ms");
    row(
        "  staged run, whole process", [](const Format& f) { return f.staged.stages.total; }, " ms");
    row(
        "  quarvelin.exe /s, whole process (same loop)", [](const Format& f) { return f.staged.program; },
        " ms");
    row(
        "  bare_capture.exe none: start + exit (same loop)",
        [](const Format& f) { return f.staged.startAndExit; }, " ms");
  };
  if (stagesOnly) {
    std::printf("silent run of the %d-bit program under Wine, %dx%d screen; medians of %d rounds\n",
                int{sizeof(void*) * 8}, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN), rounds);
    printRunsAndStages();
    return 0;
  }
  // The two choices that cost time in a run, each against the plain JPEG
  // capture of the screen. Under Wine the pointer of another process cannot be
  // copied, so there a run takes the pointer's state and draws nothing: the
  // drawing itself is timed among the stages, with a pointer of this process.
  // Beside the clipboard's runs, bare_capture with and without the least that
  // puts the same picture there: what any program pays for it on this system.
  const Installation withClipboard =
      Install(exe, scratch + "clipboard\\", true, false, false, "CopyToClipboard");
  const Installation withPointer = Install(exe, scratch + "pointer\\", true, false, false, "CapturePointer");
  const Timed plainRun = SilentRun(formats[0].installation, ".jpg");
  const std::string bareJpg = bareFile(formats[0]);
  const std::vector<double> clipboardTimes =
      TimeInTurn({SilentRun(withClipboard, ".jpg"),
                  plainRun,
                  {bareCommand("jpg", bareJpg) + " clipboard", bareJpg},
                  {bareCommand("jpg", bareJpg), bareJpg}},
                 rounds);
  const std::vector<double> pointerTimes = TimeInTurn({SilentRun(withPointer, ".jpg"), plainRun}, rounds);
  // The display under the pointer (the displays listed and the pointer read),
  // and names by date and time, each against the plain numbered capture of the
  // primary screen, in the same loop.
  const Installation underPointer =
      Install(exe, scratch + "underpointer\\", true, false, false, "CaptureScreenUnderPointer");
  const Installation byDateTime = Install(exe, scratch + "datetime\\", true, false, false, "NameByDateTime");
  const std::vector<double> laterTimes = TimeInTurn(
      {SilentRun(underPointer, ".jpg"), SilentRun(byDateTime, ".jpg", "Screen*"), plainRun}, rounds);

  CreateDirectoryA((scratch + "naming\\").c_str(), nullptr);
  NamingTimes naming = TimeNamingWith999Files(scratch + "naming\\", rounds);

  const Format& jpeg = formats[0];
  const int memoryRounds = 5;
  const Peak programPeak = MedianPeak("\"" + jpeg.installation.Exe() + "\" /s",
                                      jpeg.installation.Output() + "Screen000.jpg", memoryRounds);
  Peak idlePeak;
  {
    OnePixelForeground inFront;
    idlePeak = MedianPeak("\"" + idle.Exe() + "\" /s", idle.Output() + "Screen000.jpg", memoryRounds);
  }
  const Peak clipboardPeak = MedianPeak("\"" + withClipboard.Exe() + "\" /s",
                                        withClipboard.Output() + "Screen000.jpg", memoryRounds);
  const Peak barePeak = MedianPeak(bareCommand("jpg", bareJpg), bareJpg, memoryRounds);
  const Peak bareIdlePeak = MedianPeak(bareCommand("none", bareJpg), bareJpg, memoryRounds);

  const int screenWidth = GetSystemMetrics(SM_CXSCREEN), screenHeight = GetSystemMetrics(SM_CYSCREEN);
  const double rawMB = screenWidth * 3.0 * screenHeight / 1048576.0;
  std::printf(
      "silent run of the %d-bit program under Wine, %dx%d screen; medians of %d rounds (memory: %d)\n",
      int{sizeof(void*) * 8}, screenWidth, screenHeight, rounds, memoryRounds);
  printRunsAndStages();
  std::printf(
      "naming with Screen000..998 present: GetSerialFileName %.2f ms, unnamed file + ClaimSerialFile %.2f "
      "ms\n",
      naming.getSerialFileName, naming.claimSerialFile);
  std::printf(
      "peak working set (VmHWM): quarvelin JPEG screen %.1f MB, quarvelin 1x1 window %.1f MB (file %lu "
      "bytes); bare JPEG %.1f MB, bare start+exit %.1f MB\n",
      programPeak.mb, idlePeak.mb, idlePeak.leftoverBytes, barePeak.mb, bareIdlePeak.mb);
  std::printf(
      "working set added by the capture (Wine's own copy of the screen included), as multiple of the raw "
      "picture (%.2f MB): quarvelin %.2fx, bare %.2fx\n",
      rawMB, (programPeak.mb - idlePeak.mb) / rawMB, (barePeak.mb - bareIdlePeak.mb) / rawMB);
  const StageTimes& j = jpeg.stages;
  const double jpegOwnMB = (j.pictureBytes + j.streamBytes + j.libjpegBytes) / 1048576.0;
  std::printf(
      "the program's own memory for a JPEG capture: picture %.2f MB + JPEG buffer %.2f MB + libjpeg %.2f MB "
      "= %.2fx the raw picture (goal <= 1.3x)\n",
      j.pictureBytes / 1048576.0, j.streamBytes / 1048576.0, j.libjpegBytes / 1048576.0, jpegOwnMB / rawMB);
  std::printf("JPEG screen capture with a choice, against the same without it, whole process:\n");
  const double clipboardMs = clipboardTimes[0], plainMs = clipboardTimes[1];
  const double bareClipboardMs = clipboardTimes[2], barePlainMs = clipboardTimes[3];
  std::printf("  %-48s %9.2f ms against %9.2f ms: ratio %.2f (goal <= 1.10)\n",
              "the clipboard too (CopyToClipboard=1)", clipboardMs, plainMs, clipboardMs / plainMs);
  std::printf("  %-48s %9.2f ms against %9.2f ms: ratio %.2f (goal <= 1.10)\n",
              "the pointer in it (CapturePointer=1)", pointerTimes[0], pointerTimes[1],
              pointerTimes[0] / pointerTimes[1]);
  std::printf("  %-48s %9.2f ms against %9.2f ms: ratio %.2f (goal <= 1.05)\n",
              "under the pointer (CaptureScreenUnderPointer=1)", laterTimes[0], laterTimes[2],
              laterTimes[0] / laterTimes[2]);
  std::printf("  %-48s %9.2f ms against %9.2f ms: ratio %.2f (goal <= 1.05)\n",
              "names by date and time (NameByDateTime=1)", laterTimes[1], laterTimes[2],
              laterTimes[1] / laterTimes[2]);
  std::printf(
      "  stages: the primary display found %.2f ms, the display under the pointer %.2f ms (with one display, "
      "as under Wine,\n  the pointer is not read); the file named by number %.2f ms, by date and time %.2f "
      "ms\n",
      jpeg.stages.primaryArea, jpeg.stages.underPointerArea, jpeg.stages.naming, jpeg.stages.dateTimeNaming);
  std::printf("  stages: the displays with HDR on looked for %.2f ms (none here: the standard copy alone)\n",
              jpeg.stages.hdrDisplays);
  std::printf(
      "  the least any program can do to put the same picture on the clipboard (bare_capture JPEG with one\n"
      "  CF_DIB block against without): %.2f ms against %.2f ms, +%.2f ms: ratio %.2f\n"
      "  the program's clipboard beyond that least: %+.2f ms, ratio %.2f of its plain capture\n",
      bareClipboardMs, barePlainMs, bareClipboardMs - barePlainMs, bareClipboardMs / barePlainMs,
      (clipboardMs - plainMs) - (bareClipboardMs - barePlainMs),
      (plainMs + (clipboardMs - plainMs) - (bareClipboardMs - barePlainMs)) / plainMs);
  std::printf(
      "  stages: the picture put on the clipboard %.2f ms (its copy into a new block alone %.2f ms, the rest "
      "the "
      "system taking it);\n  this process's pointer taken and drawn %.2f ms\n",
      j.clipboard, j.clipboardCopy, j.pointer);
  std::printf(
      "the program's own memory with the clipboard: picture %.2f MB + the clipboard's copy %.2f MB = %.2fx "
      "the raw "
      "picture (goal <= 2.2x); peak working set of such a run %.1f MB, %.2fx the raw picture above the 1x1 "
      "run\n",
      j.pictureBytes / 1048576.0, j.clipboardBytes / 1048576.0,
      (j.pictureBytes + j.clipboardBytes) / 1048576.0 / rawMB, clipboardPeak.mb,
      (clipboardPeak.mb - idlePeak.mb) / rawMB);
  PrintPngRun(formats[2].run, formats[2].stages, rounds);
  const StageTimes& p = formats[2].stages;
  const double pngOwnMB = (p.pictureBytes + p.pngBytes) / 1048576.0;
  std::printf(
      "the program's own memory for a PNG capture: picture %.2f MB + PNG writer and libdeflate %.2f MB "
      "= %.2fx the raw picture (%s)\n",
      p.pictureBytes / 1048576.0, p.pngBytes / 1048576.0, pngOwnMB / rawMB,
      PngMemoryGoal(GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)).c_str());
  return 0;
}
