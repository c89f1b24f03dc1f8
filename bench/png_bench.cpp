// Holds the PNG writer against libpng at its defaults on the same pictures, in
// one run: encode time (the file written and closed, both ways) on every core,
// as the silent run writes (its threads made before the copy of the screen)
// and with the writer making its own, and on one thread; file size, and the
// memory the writer holds beyond the picture on every core and on one; with
// --candidates, libpng with zlib set for speed against the same yardstick, and
// the compressors the writer could hand its own filtered strips to
// (libdeflate's levels, ISA-L where built in), each on one thread with the
// filter left out of its time. Every file the writer makes, on one thread and
// on many, is decoded by libpng and compared with the picture pixel for pixel,
// and the files with each other byte for byte: the run fails (exit status 1) at
// the first difference.
// With --gains (always on fewer than 8 cores), the writer's time on each number
// of threads up to the cores; with --phases, what a thread's making, start,
// joining and first touch of its buffers cost on this system beside a strip's
// compression (in the Windows builds CreateThread's making and start too).
//   png_bench SCRATCH_DIR ROUNDS [--candidates] [--gains] [--phases] PICTURE.ppm...
#include <libdeflate.h>
#include <png.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#if defined(_WIN32)
#include <windows.h>
#endif

#include "bench/bare_png.h"
#include "bench/bench_files.h"
#include "bench/counted_memory.h"
#include "bench/deflate_candidates.h"
#include "pictures/bitmap24.h"
#include "pictures/deflate_compressor.h"
#include "pictures/files.h"
#include "pictures/png_row_filter.h"
#include "pictures/png_writer.h"

namespace {

using bench_files::Median;
using bench_files::Milliseconds;
using UniqueFile = bench_files::OpenFile;

[[noreturn]] void Fail(const std::string& why) {
  bench_files::Fail("png_bench", why);
}

std::unique_ptr<Bitmap24> LoadPpm(const std::string& path) {
  std::unique_ptr<Bitmap24> image = bench_files::LoadPpm(path);
  if (!image) Fail("not an 8-bit binary PPM: " + path);
  return image;
}

long FileSize(const std::string& path) {
  const long size = bench_files::FileSize(path);
  if (size < 0) Fail("cannot read " + path);
  return size;
}

void WriteBare(const Bitmap24& image, const std::string& path, png_malloc_ptr allocate = nullptr,
               png_free_ptr release = nullptr, PngTuning tuning = PngTuning()) {
  UniqueFile file(std::fopen(path.c_str(), "wb"));
  if (!file || !BarePngWrite(file.get(), image.Storage(), image.Width(), image.Height(), image.Stride(),
                             allocate, release, tuning))
    Fail("libpng could not write " + path);
}

png_voidp CountedPngAllocate(png_structp, png_alloc_size_t size) {
  return counted_memory::Allocate(size);
}
void CountedPngRelease(png_structp, png_voidp block) {
  counted_memory::Release(block);
}

// libpng reads the writer's file back; every pixel must be the picture's.
void CheckDecodes(const Bitmap24& image, const std::string& path) {
  png_image decoded = {};
  decoded.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_file(&decoded, path.c_str())) Fail(decoded.message);
  decoded.format = PNG_FORMAT_BGR;
  std::vector<uint8_t> bgr(PNG_IMAGE_SIZE(decoded));
  if (!png_image_finish_read(&decoded, nullptr, bgr.data(), 0, nullptr)) Fail(decoded.message);
  if (static_cast<int32_t>(decoded.width) != image.Width() ||
      static_cast<int32_t>(decoded.height) != image.Height())
    Fail("wrong size in " + path);
  const size_t rowBytes = static_cast<size_t>(image.Width()) * 3;
  for (int32_t y = 0; y < image.Height(); ++y)
    if (!std::equal(bgr.begin() + rowBytes * y, bgr.begin() + rowBytes * (y + 1),
                    image.StorageRow(image.Height() - 1 - y)))
      Fail("row " + std::to_string(y) + " of " + path + " differs from the picture");
}

void WriteOurs(const Bitmap24& image, const std::string& path, unsigned threads, WorkCrew* crew = nullptr) {
  OutputFile file = OutputFile::Create(path);
  PngWriteOptions options;
  options.threads = threads;
  options.crew = crew;
  WritePngFile(image, file, options);
}

// How long a silent run copies the screen, at the least, between making the
// writer's crew and handing it the picture: under Wine the copy of a 1920x1080
// screen alone takes some 25 ms (bench-silent-run.sh's stages).
constexpr auto kCopyTime = std::chrono::milliseconds(20);

// The writer as the silent run drives it: its threads made before the copy of
// the screen, the write alone timed.
double WithCrewMadeBefore(const Bitmap24& image, const std::string& path) {
  const std::unique_ptr<WorkCrew> crew = MakePngCrew(image.Width(), image.Height());
  std::this_thread::sleep_for(kCopyTime);
  return Milliseconds([&] { WriteOurs(image, path, 0, crew.get()); });
}

std::vector<char> FileBytes(const std::string& path) {
  UniqueFile file(std::fopen(path.c_str(), "rb"));
  std::vector<char> bytes(static_cast<size_t>(FileSize(path)));
  if (!file || std::fread(bytes.data(), 1, bytes.size(), file.get()) != bytes.size())
    Fail("cannot read " + path);
  return bytes;
}

// The peak of what the writer or libpng holds beyond the picture, in bytes.
size_t PeakBytes(const std::function<void()>& write) {
  counted_memory::ResetPeak();
  write();
  return counted_memory::Peak();
}

// The picture and what is held beyond it, with the picture counted once: as a
// multiple of the raw pixels (3 bytes each).
double MemoryRatio(const Bitmap24& image, size_t peakBytes) {
  const double raw = static_cast<double>(image.Width()) * image.Height() * 3;
  return (static_cast<double>(image.StorageSize()) + peakBytes) / raw;
}

// The writer's bound: 1.3 times the raw pixels, or the picture and 1.5 MB a
// thread, whichever is more.
double MemoryGoal(const Bitmap24& image, unsigned threads) {
  const double raw = static_cast<double>(image.Width()) * image.Height() * 3;
  return std::max(1.3, (static_cast<double>(image.StorageSize()) + 1.5e6 * threads) / raw);
}

// The rows filtered as the writer filters them, top row first, cut into the
// writer's strips.
std::vector<std::vector<uint8_t>> FilteredStrips(const Bitmap24& image) {
  const size_t rowBytes = FilteredRowBytes(image.Width());
  const int32_t stripRows = PngStripRows(image.Width());
  std::vector<uint8_t> scratch(rowBytes);
  std::vector<std::vector<uint8_t>> strips;
  for (int32_t top = 0; top < image.Height(); top += stripRows) {
    const int32_t count = std::min(stripRows, image.Height() - top);
    std::vector<uint8_t> strip(rowBytes * static_cast<size_t>(count));
    for (int32_t i = 0; i < count; ++i) {
      const int32_t row = image.Height() - 1 - (top + i);
      FilterPngRow(image.StorageRow(row), top + i == 0 ? nullptr : image.StorageRow(row + 1), image.Width(),
                   strip.data() + rowBytes * static_cast<size_t>(i), scratch.data());
    }
    strips.push_back(std::move(strip));
  }
  return strips;
}

// The writer's compressor alone, on its own strips of every picture, on one
// thread: the bytes in and the milliseconds they took.
struct CompressorSpeed {
  double bytes = 0;
  double ms = 0;
  double MbPerSecond() const { return ms > 0 ? bytes / ms / 1000.0 : 0; }
  void Add(const CompressorSpeed& other) {
    bytes += other.bytes;
    ms += other.ms;
  }
};

void TimeCompressor(const std::vector<std::vector<uint8_t>>& strips, int rounds, DeflateBuild build,
                    CompressorSpeed& speed) {
  DeflateCompressor compressor(6, build);
  std::vector<uint8_t> out(compressor.Bound(strips.front().size()));
  std::vector<double> times;
  for (int round = 0; round < rounds; ++round)
    times.push_back(Milliseconds([&] {
      for (const std::vector<uint8_t>& strip : strips)
        if (compressor.Compress(strip.data(), strip.size(), out.data(), out.size()) == 0)
          Fail("the writer's compressor could not compress a strip");
    }));
  for (const std::vector<uint8_t>& strip : strips) speed.bytes += static_cast<double>(strip.size());
  speed.ms += Median(times);
}

// Each compressor on the writer's own strips, on one thread: the time of the
// compression alone against libpng's whole encode (the floor that compressor
// sets the writer on one core), its speed, and its streams against libpng's file.
void PrintCompressors(const std::vector<std::vector<uint8_t>>& strips, int rounds, double bareMs,
                      long bareBytes) {
  size_t input = 0;
  for (const std::vector<uint8_t>& strip : strips) input += strip.size();
  std::vector<uint8_t> out(2 * strips.front().size() + 65536);
  for (const std::unique_ptr<DeflateCandidate>& candidate : DeflateCandidates()) {
    std::vector<double> times;
    size_t streams = 0;
    for (int round = 0; round < rounds; ++round) {
      streams = 0;
      times.push_back(Milliseconds([&] {
        for (const std::vector<uint8_t>& strip : strips) {
          const size_t size = candidate->Compress(strip.data(), strip.size(), out.data(), out.size());
          if (size == 0) Fail(candidate->Name() + " could not compress a strip");
          streams += size;
        }
      }));
    }
    const double ms = Median(times);
    std::printf("  strips alone, %-24s time %.3f  %6.0f MB/s  size %.3f\n", candidate->Name().c_str(),
                ms / bareMs, static_cast<double>(input) / ms / 1000.0,
                static_cast<double>(streams) / bareBytes);
  }
}

// The other way to a faster PNG: zlib set for speed (as libpng, libspng or a
// writer of its own would drive it), against the same yardstick.
void PrintCandidates(const Bitmap24& image, const std::vector<std::vector<uint8_t>>& strips,
                     const std::string& scratch, int rounds, double bareMs, long bareBytes) {
  struct Candidate {
    const char* name;
    PngTuning tuning;
  };
  const Candidate candidates[] = {
      {"zlib level 1", {1, -1, -1}},
      {"zlib level 6, Sub filter only", {6, -1, PNG_FILTER_SUB}},
      {"zlib run lengths only (Z_RLE)", {6, 3, -1}},  // 3: Z_RLE
  };
  for (const Candidate& c : candidates) {
    std::vector<double> times;
    const std::string other = scratch + "candidate.png";
    for (int round = 0; round < rounds; ++round)
      times.push_back(Milliseconds([&] { WriteBare(image, other, nullptr, nullptr, c.tuning); }));
    std::printf("  libpng, %-30s time %.2f  size %.3f\n", c.name, Median(times) / bareMs,
                static_cast<double>(FileSize(other)) / bareBytes);
  }
  PrintCompressors(strips, rounds, bareMs, bareBytes);
}

// The writer's time on 1, 2, ... threads up to the cores: its ratio to
// libpng's on one thread and each added thread's gain (the time before it over
// the time with it).
void PrintGains(const Bitmap24& image, const std::string& path, int rounds, double bareMs) {
  const unsigned most = std::min(std::max(1u, std::thread::hardware_concurrency()), PngThreadsFor(image));
  std::printf("  on each number of threads:");
  double before = 0;
  for (unsigned threads = 1; threads <= most; ++threads) {
    std::vector<double> times;
    for (int round = 0; round < rounds; ++round)
      times.push_back(Milliseconds([&] { WriteOurs(image, path, threads); }));
    const double ms = Median(times);
    if (threads == 1)
      std::printf(" 1: %.3f", ms / bareMs);
    else
      std::printf(", %u: %.3f (x%.2f)", threads, ms / bareMs, before / ms);
    before = ms;
  }
  std::printf("\n");
}

#if defined(_WIN32)
// The same threads made by CreateThread with a small stack reserved, beside
// std::thread (which goes through winpthreads): the making of each on its
// maker, and the start of the last after the first was asked for.
struct BareThreads {
  double make = 0, start = 0;
};

DWORD WINAPI NoteStart(void* at) {
  *static_cast<std::chrono::steady_clock::time_point*>(at) = std::chrono::steady_clock::now();
  return 0;
}

BareThreads MakeBareThreads(unsigned count) {
  std::vector<std::chrono::steady_clock::time_point> started(count);
  std::vector<HANDLE> threads;
  const auto before = std::chrono::steady_clock::now();
  for (unsigned i = 0; i < count; ++i) {
    const HANDLE thread =
        CreateThread(nullptr, 256 * 1024, NoteStart, &started[i], STACK_SIZE_PARAM_IS_A_RESERVATION, nullptr);
    if (!thread) Fail("CreateThread failed");
    threads.push_back(thread);
  }
  const auto made = std::chrono::steady_clock::now();
  WaitForMultipleObjects(static_cast<DWORD>(threads.size()), threads.data(), TRUE, INFINITE);
  for (HANDLE thread : threads) CloseHandle(thread);
  return {std::chrono::duration<double, std::milli>(made - before).count() / count,
          std::chrono::duration<double, std::milli>(started.back() - before).count()};
}
#endif

// Where the writer's fixed costs go on this system, for one picture's share a
// thread: making and joining a thread that does nothing, the first touch of a
// thread's fresh buffers (a compressor's and two strips' worth), and one of the
// picture's strips compressed by a warm compressor.
void PrintPhases(const std::vector<std::vector<uint8_t>>& strips, int rounds) {
  const unsigned cores = std::max(1u, std::thread::hardware_concurrency());
  std::vector<double> make, join, start, touch, strip, bareMake, bareStart;
  for (int round = 0; round < rounds; ++round) {
#if defined(_WIN32)
    const BareThreads bare = MakeBareThreads(cores);
    bareMake.push_back(bare.make);
    bareStart.push_back(bare.start);
#endif
    std::vector<std::thread> threads;
    std::vector<std::chrono::steady_clock::time_point> started(cores);
    const auto before = std::chrono::steady_clock::now();
    for (unsigned i = 0; i < cores; ++i)
      threads.emplace_back([&started, i] { started[i] = std::chrono::steady_clock::now(); });
    const auto made = std::chrono::steady_clock::now();
    for (std::thread& thread : threads) thread.join();
    const auto joined = std::chrono::steady_clock::now();
    make.push_back(std::chrono::duration<double, std::milli>(made - before).count() / cores);
    join.push_back(std::chrono::duration<double, std::milli>(joined - made).count());
    start.push_back(std::chrono::duration<double, std::milli>(started.back() - before).count());
    const size_t bytes = 680 * 1024 + 2 * strips.front().size();
    touch.push_back(Milliseconds([&] {
      std::unique_ptr<uint8_t[]> fresh(new uint8_t[bytes]);
      volatile uint8_t* pages = fresh.get();
      for (size_t at = 0; at < bytes; at += 4096) pages[at] = static_cast<uint8_t>(at >> 12);
    }));
  }
  DeflateCompressor compressor(6);
  std::vector<uint8_t> out(compressor.Bound(strips.front().size()));
  for (int round = 0; round < rounds; ++round)
    strip.push_back(Milliseconds([&] {
                      for (const std::vector<uint8_t>& one : strips)
                        if (compressor.Compress(one.data(), one.size(), out.data(), out.size()) == 0)
                          Fail("the writer's compressor could not compress a strip");
                    }) /
                    static_cast<double>(strips.size()));
  std::printf(
      "  phases, ms: making a thread %.3f (on its maker), the last of %u started %.3f after the first was "
      "asked for, joining them all %.3f, a thread's buffers first touched %.3f, a strip compressed %.3f "
      "(%zu strips)\n",
      Median(make), cores, Median(start), Median(join), Median(touch), Median(strip), strips.size());
  if (!bareMake.empty())
    std::printf(
        "  phases, ms: by CreateThread with 256 KiB of stack reserved, making a thread %.3f, the last of %u "
        "started %.3f after the first was asked for\n",
        Median(bareMake), cores, Median(bareStart));
}

}  // namespace

int main(int argc, char** argv) {
  int first = 3;
  bool candidates = false, phases = false;
  // Each added thread's gain: always on a machine of fewer than 8 cores, where
  // the goal on every core does not hold.
  bool gains = std::thread::hardware_concurrency() < 8;
  for (; first < argc && std::string(argv[first]).rfind("--", 0) == 0; ++first) {
    candidates = candidates || std::string(argv[first]) == "--candidates";
    gains = gains || std::string(argv[first]) == "--gains";
    phases = phases || std::string(argv[first]) == "--phases";
  }
  if (argc <= first) {
    std::fprintf(stderr,
                 "usage: png_bench SCRATCH_DIR ROUNDS [--candidates] [--gains] [--phases] PICTURE.ppm...\n");
    return 2;
  }
  std::string scratch = argv[1];
  if (scratch.back() != '/' && scratch.back() != '\\') scratch += '/';
  const int rounds = std::max(1, std::atoi(argv[2]));
  libdeflate_set_memory_allocator(counted_memory::Allocate, counted_memory::Release);
  const std::string ours = scratch + "ours.png", ourOwn = scratch + "ours-own.png",
                    ourOne = scratch + "ours-1.png", bare = scratch + "libpng.png";

  std::printf("PNG writer against libpng %s with zlib at their defaults; medians of %d rounds; %u cores\n",
              PNG_LIBPNG_VER_STRING, rounds, std::thread::hardware_concurrency());
  std::printf(
      "writer: as the silent run writes, its threads made before the copy of the screen (%d ms before the "
      "write); own: the writer making its own threads, as a caller without them would (the program has "
      "none)\n",
      static_cast<int>(kCopyTime.count()));
  std::printf("%-14s %9s | %9s %9s %7s %6s | %9s %6s | %9s %6s | %9s %9s %6s | %6s %6s %6s %6s %5s\n",
              "picture", "size", "libpng", "writer", "threads", "time", "own", "time", "1 thread", "time",
              "libpng", "writer", "size", "memory", "goal", "1 thr", "libpng", "a thr");
  std::printf("%-14s %9s | %9s %9s %7s %6s | %9s %6s | %9s %6s | %9s %9s %6s | %6s %6s %6s %6s %5s\n", "", "",
              "ms", "ms", "", "<=0.10", "ms", "", "ms", "", "bytes", "bytes", "<=1.05", "<=goal", "", "", "",
              "MB");
  bool met = true;
  int ownMet = 0;
  const std::string build = DeflateCompressor(6).BuildName(), plain = "plain";
  CompressorSpeed speed, plainSpeed;
  std::string speeds;
  for (int i = first; i < argc; ++i) {
    const std::string path = argv[i];
    const std::unique_ptr<Bitmap24> image = LoadPpm(path);
    // Warms the caches and the file system; every file checked before any time counts.
    WithCrewMadeBefore(*image, ours);
    WriteOurs(*image, ourOwn, 0);
    WriteOurs(*image, ourOne, 1);
    WriteBare(*image, bare);
    for (const std::string& file : {ours, ourOwn, ourOne}) CheckDecodes(*image, file);
    if (FileBytes(ours) != FileBytes(ourOne) || FileBytes(ourOwn) != FileBytes(ourOne))
      Fail(path + ": the file on one thread differs from the one on many");
    std::vector<double> ourTimes, ownTimes, oneTimes, bareTimes;
    for (int round = 0; round < rounds; ++round) {
      // Each goes first in turn, so none gains from another's leftovers.
      const std::function<void()> runs[4] = {
          [&] { ourTimes.push_back(WithCrewMadeBefore(*image, ours)); },
          [&] { ownTimes.push_back(Milliseconds([&] { WriteOurs(*image, ourOwn, 0); })); },
          [&] { oneTimes.push_back(Milliseconds([&] { WriteOurs(*image, ourOne, 1); })); },
          [&] { bareTimes.push_back(Milliseconds([&] { WriteBare(*image, bare); })); }};
      for (int k = 0; k < 4; ++k) runs[(round + k) % 4]();
    }
    CheckDecodes(*image, ours);
    CheckDecodes(*image, ourOwn);
    const unsigned threads = PngThreadsFor(*image);
    const size_t ourPeak = PeakBytes([&] { WithCrewMadeBefore(*image, ours); });
    const size_t onePeak = PeakBytes([&] { WriteOurs(*image, ourOne, 1); });
    const double ourMemory = MemoryRatio(*image, ourPeak), oneMemory = MemoryRatio(*image, onePeak);
    const double bareMemory = MemoryRatio(
        *image, PeakBytes([&] { WriteBare(*image, bare, CountedPngAllocate, CountedPngRelease); }));
    const double memoryGoal = MemoryGoal(*image, threads);
    // What each thread beyond the first adds.
    const double threadMb = threads > 1 ? (static_cast<double>(ourPeak) - onePeak) / (threads - 1) / 1e6 : 0;

    const double ourMs = Median(ourTimes), ownMs = Median(ownTimes), oneMs = Median(oneTimes),
                 bareMs = Median(bareTimes);
    const long ourBytes = FileSize(ours), bareBytes = FileSize(bare);
    const double timeRatio = ourMs / bareMs, sizeRatio = static_cast<double>(ourBytes) / bareBytes;
    met = met && timeRatio <= 0.10 && sizeRatio <= 1.05 && ourMemory <= memoryGoal;
    ownMet += ownMs / bareMs <= 0.10 ? 1 : 0;
    const std::string name = path.substr(path.find_last_of("/\\") + 1);
    const std::string size = std::to_string(image->Width()) + "x" + std::to_string(image->Height());
    std::printf(
        "%-14s %9s | %9.1f %9.1f %7u %6.3f | %9.1f %6.3f | %9.1f %6.3f | %9ld %9ld %6.3f | %5.2fx %5.2fx "
        "%5.2fx %5.2fx %5.2f\n",
        name.c_str(), size.c_str(), bareMs, ourMs, threads, timeRatio, ownMs, ownMs / bareMs, oneMs,
        oneMs / bareMs, bareBytes, ourBytes, sizeRatio, ourMemory, memoryGoal, oneMemory, bareMemory,
        threadMb);
    std::fflush(stdout);
    const std::vector<std::vector<uint8_t>> strips = FilteredStrips(*image);
    CompressorSpeed pictureSpeed, picturePlainSpeed;
    TimeCompressor(strips, rounds, DeflateBuild::kFastest, pictureSpeed);
    speeds += " " + name + "=" + std::to_string(std::lround(pictureSpeed.MbPerSecond()));
    if (build != plain) {
      TimeCompressor(strips, rounds, DeflateBuild::kPlain, picturePlainSpeed);
      speeds += "/" + std::to_string(std::lround(picturePlainSpeed.MbPerSecond()));
    }
    speed.Add(pictureSpeed);
    plainSpeed.Add(picturePlainSpeed);
    if (gains) PrintGains(*image, ours, rounds, bareMs);
    if (phases) PrintPhases(strips, rounds);
    if (candidates) PrintCandidates(*image, strips, scratch, rounds, bareMs, bareBytes);
  }
  // One line for scripts/bench-png.sh to set the builds side by side.
  std::printf(
      "compressor MB/s (libdeflate level 6, %s build%s, on the writer's strips, one thread):%s all=%ld",
      build.c_str(), build != plain ? "/its plain build" : "", speeds.c_str(),
      std::lround(speed.MbPerSecond()));
  if (build != plain) std::printf("/%ld", std::lround(plainSpeed.MbPerSecond()));
  std::printf("\n");
  std::printf(
      "every goal met: %s, as the silent run writes (every file of the writer, on one thread and on many, "
      "decoded by libpng to its picture, and all the same byte for byte); the writer making its own threads "
      "within 0.10 on %d of %d pictures\n",
      met ? "yes" : "NO", ownMet, argc - first);
  return 0;
}
