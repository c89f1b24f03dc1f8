// Holds the WebP writer against libpng with zlib at their defaults on the same
// pictures, in one run: encode time (the file written and closed, both ways) on
// one core at each of libwebp's lossless levels, 0 to 9, and at the writer's
// own level with the encoder's second thread as well, and the file sizes. Each
// level's file is left in the scratch folder as <picture>-<level>.webp for an
// independent decoder to check (scripts/bench-webp.sh); every file is also
// decoded here by libwebp and compared with the picture pixel for pixel: the
// run fails (exit status 1) at the first difference.
//   webp_bench SCRATCH_DIR ROUNDS PICTURE.ppm...
#include <png.h>
#include <webp/decode.h>

#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "bench/bare_png.h"
#include "bench/bench_files.h"
#include "pictures/bitmap24.h"
#include "pictures/files.h"
#include "pictures/webp_writer.h"

namespace {

using bench_files::Median;
using bench_files::Milliseconds;

[[noreturn]] void Fail(const std::string& why) {
  bench_files::Fail("webp_bench", why);
}

long FileSize(const std::string& path) {
  const long size = bench_files::FileSize(path);
  if (size < 0) Fail("cannot read " + path);
  return size;
}

void WriteBare(const Bitmap24& image, const std::string& path) {
  bench_files::OpenFile file(std::fopen(path.c_str(), "wb"));
  if (!file || !BarePngWrite(file.get(), image.Storage(), image.Width(), image.Height(), image.Stride()))
    Fail("libpng could not write " + path);
}

void WriteOurs(const Bitmap24& image, const std::string& path, int level, bool threads) {
  OutputFile file = OutputFile::Create(path);
  WebPWriteOptions options;
  options.level = level;
  options.threads = threads;
  WriteWebPFile(image, file, options);
}

// libwebp reads the writer's file back; every pixel must be the picture's.
void CheckDecodes(const Bitmap24& image, const std::string& path) {
  std::vector<uint8_t> bytes(static_cast<size_t>(FileSize(path)));
  bench_files::OpenFile file(std::fopen(path.c_str(), "rb"));
  if (!file || std::fread(bytes.data(), 1, bytes.size(), file.get()) != bytes.size())
    Fail("cannot read " + path);
  int width = 0, height = 0;
  uint8_t* bgr = WebPDecodeBGR(bytes.data(), bytes.size(), &width, &height);
  if (!bgr) Fail("libwebp cannot decode " + path);
  const size_t rowBytes = static_cast<size_t>(image.Width()) * 3;
  bool same = width == image.Width() && height == image.Height();
  for (int32_t y = 0; same && y < image.Height(); ++y)
    same = std::equal(bgr + rowBytes * y, bgr + rowBytes * (y + 1), image.StorageRow(image.Height() - 1 - y));
  WebPFree(bgr);
  if (!same) Fail(path + " does not decode to the picture");
}

// Median milliseconds of the work over the rounds.
double TimeOf(int rounds, const std::function<void()>& work) {
  std::vector<double> times;
  for (int round = 0; round < rounds; ++round) times.push_back(Milliseconds(work));
  return Median(times);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 4) {
    std::fprintf(stderr, "usage: webp_bench SCRATCH_DIR ROUNDS PICTURE.ppm...\n");
    return 2;
  }
  std::string scratch = argv[1];
  if (scratch.back() != '/' && scratch.back() != '\\') scratch += '/';
  const int rounds = std::max(1, std::atoi(argv[2]));
  const int version = WebPGetDecoderVersion();
  std::printf(
      "WebP writer (libwebp %d.%d.%d, lossless) against libpng %s with zlib at their defaults; medians of %d "
      "rounds; %u cores\n",
      version >> 16, (version >> 8) & 255, version & 255, PNG_LIBPNG_VER_STRING, rounds,
      std::thread::hardware_concurrency());
  std::printf(
      "time and size as parts of libpng's; * the writer's own level; goals there on screen pictures: "
      "time <= 1.00 on one core, size <= 0.60\n");
  std::printf("%-14s %9s | %9s %9s |", "picture", "size", "libpng ms", "bytes");
  for (int level = 0; level <= 9; ++level) std::printf("   level %d  ", level);
  std::printf("| %s\n", "level*, 2 threads");
  std::printf("%-14s %9s | %9s %9s |", "", "", "", "");
  for (int level = 0; level <= 9; ++level) std::printf(" %5s %5s", "time", "size");
  std::printf("| %5s\n", "time");
  for (int i = 3; i < argc; ++i) {
    const std::string path = argv[i];
    const std::unique_ptr<Bitmap24> image = bench_files::LoadPpm(path);
    if (!image) Fail("not an 8-bit binary PPM: " + path);
    std::string name = path.substr(path.find_last_of("/\\") + 1);
    name = name.substr(0, name.find_last_of('.'));
    const std::string bare = scratch + name + ".png";
    WriteBare(*image, bare);  // warms the caches and the file system
    const double bareMs = TimeOf(rounds, [&] { WriteBare(*image, bare); });
    const long bareBytes = FileSize(bare);
    std::printf("%-14s %9s | %9.1f %9ld |", name.c_str(),
                (std::to_string(image->Width()) + "x" + std::to_string(image->Height())).c_str(), bareMs,
                bareBytes);
    std::fflush(stdout);
    for (int level = 0; level <= 9; ++level) {
      const std::string ours = scratch + name + "-" + std::to_string(level) + ".webp";
      WriteOurs(*image, ours, level, false);
      CheckDecodes(*image, ours);
      // The slow levels take one round on the large pictures: their order of size is plain.
      const int levelRounds =
          level >= 7 && image->Width() * static_cast<double>(image->Height()) > 4e6 ? 1 : rounds;
      const double ms = TimeOf(levelRounds, [&] { WriteOurs(*image, ours, level, false); });
      std::printf(" %5.2f%s%5.3f", ms / bareMs, level == kWebPLevel ? "*" : " ",
                  static_cast<double>(FileSize(ours)) / bareBytes);
      std::fflush(stdout);
    }
    const std::string two = scratch + name + "-threads.webp";
    WriteOurs(*image, two, kWebPLevel, true);
    CheckDecodes(*image, two);
    std::printf("| %5.2f\n", TimeOf(rounds, [&] { WriteOurs(*image, two, kWebPLevel, true); }) / bareMs);
    std::fflush(stdout);
  }
  std::printf("(every file decoded by libwebp to its picture)\n");
  return 0;
}
