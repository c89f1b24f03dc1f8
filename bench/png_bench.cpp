// Holds the PNG writer against libpng at its defaults on the same pictures, in
// one run: encode time (the file written and closed, both ways), file size, and
// the memory the writer holds beyond the picture; then libpng with zlib set for
// speed, the other candidates, against the same yardstick. Every file the writer makes is
// decoded by libpng and compared with the picture, pixel for pixel.
//   png_bench SCRATCH_DIR ROUNDS PICTURE.ppm...
#include <libdeflate.h>
#include <png.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "bench/bare_png.h"
#include "bench/counted_memory.h"
#include "pictures/bitmap24.h"
#include "pictures/png_writer.h"

namespace {

struct FileClose {
  void operator()(FILE* file) const { std::fclose(file); }
};
using UniqueFile = std::unique_ptr<FILE, FileClose>;

[[noreturn]] void Fail(const std::string& why) {
  std::fprintf(stderr, "png_bench: %s\n", why.c_str());
  std::exit(1);
}

// A binary PPM (P6, 8 bits) into a picture.
std::unique_ptr<Bitmap24> LoadPpm(const std::string& path) {
  UniqueFile file(std::fopen(path.c_str(), "rb"));
  int width = 0, height = 0, maximum = 0;
  if (!file || std::fscanf(file.get(), "P6 %d %d %d", &width, &height, &maximum) != 3 || maximum != 255 ||
      std::fgetc(file.get()) == EOF)
    Fail("not an 8-bit binary PPM: " + path);
  auto image = std::make_unique<Bitmap24>(width, height);
  std::vector<uint8_t> rgb(static_cast<size_t>(width) * 3);
  for (int y = 0; y < height; ++y) {
    if (std::fread(rgb.data(), 1, rgb.size(), file.get()) != rgb.size()) Fail("cut short: " + path);
    uint8_t* bgr = image->Pixel(0, y);
    for (size_t i = 0; i < rgb.size(); i += 3) {
      bgr[i] = rgb[i + 2];
      bgr[i + 1] = rgb[i + 1];
      bgr[i + 2] = rgb[i];
    }
  }
  return image;
}

double Milliseconds(const std::function<void()>& work) {
  const auto start = std::chrono::steady_clock::now();
  work();
  return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

double Median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v[v.size() / 2];
}

long FileSize(const std::string& path) {
  UniqueFile file(std::fopen(path.c_str(), "rb"));
  if (!file || std::fseek(file.get(), 0, SEEK_END) != 0) Fail("cannot read " + path);
  return std::ftell(file.get());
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

}  // namespace

int main(int argc, char** argv) {
  if (argc < 4) {
    std::fprintf(stderr, "usage: png_bench SCRATCH_DIR ROUNDS PICTURE.ppm...\n");
    return 2;
  }
  std::string scratch = argv[1];
  if (scratch.back() != '/' && scratch.back() != '\\') scratch += '/';
  const int rounds = std::max(1, std::atoi(argv[2]));
  libdeflate_set_memory_allocator(counted_memory::Allocate, counted_memory::Release);
  const std::string ours = scratch + "ours.png", bare = scratch + "libpng.png";

  std::printf("PNG writer against libpng %s with zlib at their defaults; medians of %d rounds\n",
              PNG_LIBPNG_VER_STRING, rounds);
  std::printf("%-14s %11s %11s %7s %10s %10s %7s %8s %8s\n", "picture", "libpng", "writer", "time", "libpng",
              "writer", "size", "memory", "libpng");
  std::printf("%-14s %11s %11s %7s %10s %10s %7s %8s %8s\n", "", "ms", "ms", "(<=0.5)", "bytes", "bytes",
              "(<=1.15)", "(<=1.3)", "memory");
  bool met = true;
  for (int i = 3; i < argc; ++i) {
    const std::string path = argv[i];
    const std::unique_ptr<Bitmap24> image = LoadPpm(path);
    WritePngFile(*image, ours);  // warms the caches and the file system
    WriteBare(*image, bare);
    CheckDecodes(*image, ours);
    std::vector<double> ourTimes, bareTimes;
    for (int round = 0; round < rounds; ++round) {
      // Each goes first in every other round, so neither gains from the other's leftovers.
      if (round % 2 == 0) {
        ourTimes.push_back(Milliseconds([&] { WritePngFile(*image, ours); }));
        bareTimes.push_back(Milliseconds([&] { WriteBare(*image, bare); }));
      } else {
        bareTimes.push_back(Milliseconds([&] { WriteBare(*image, bare); }));
        ourTimes.push_back(Milliseconds([&] { WritePngFile(*image, ours); }));
      }
    }
    // The memory each holds beyond the picture, at its peak, with the picture
    // counted once: as a multiple of the raw pixels (3 bytes each).
    const double raw = static_cast<double>(image->Width()) * image->Height() * 3;
    counted_memory::ResetPeak();
    WritePngFile(*image, ours);
    const double ourMemory = (static_cast<double>(image->StorageSize()) + counted_memory::Peak()) / raw;
    counted_memory::ResetPeak();
    WriteBare(*image, bare, CountedPngAllocate, CountedPngRelease);
    const double bareMemory = (static_cast<double>(image->StorageSize()) + counted_memory::Peak()) / raw;

    const double ourMs = Median(ourTimes), bareMs = Median(bareTimes);
    const long ourBytes = FileSize(ours), bareBytes = FileSize(bare);
    const double timeRatio = ourMs / bareMs, sizeRatio = static_cast<double>(ourBytes) / bareBytes;
    met = met && timeRatio <= 0.5 && sizeRatio <= 1.15 && ourMemory <= 1.3;
    std::string name = path.substr(path.find_last_of("/\\") + 1);
    std::printf("%-14s %11.1f %11.1f %7.2f %10ld %10ld %7.3f %7.2fx %7.2fx\n", name.c_str(), bareMs, ourMs,
                timeRatio, bareBytes, ourBytes, sizeRatio, ourMemory, bareMemory);

    // The other way to a faster PNG: zlib set for speed (as libpng, libspng or a
    // writer of its own would drive it), against the same yardstick.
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
        times.push_back(Milliseconds([&] { WriteBare(*image, other, nullptr, nullptr, c.tuning); }));
      std::printf("  libpng, %-30s time %.2f  size %.3f\n", c.name, Median(times) / bareMs,
                  static_cast<double>(FileSize(other)) / bareBytes);
    }
  }
  std::printf("every goal met: %s (every file of the writer decoded by libpng to its picture)\n",
              met ? "yes" : "NO");
  return 0;
}
