// Times the picture writers against bare library calls and single writes doing
// the same work, in one run, on a 1920x1080 screen-like picture.
//   writers_bench [DIRECTORY] [ROUNDS]

#include <algorithm>
#include <chrono>
#include <csetjmp>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "bench/bare_jpeg.h"
#include "bench/screen_picture.h"
#include "pictures/bmp_writer.h"
#include "pictures/jpeg_writer.h"

namespace {

double Milliseconds(const std::function<void()>& work) {
  auto start = std::chrono::steady_clock::now();
  work();
  return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

// The fastest round: on a shared machine the slower ones measure the neighbours.
double Best(const std::vector<double>& v) {
  return *std::min_element(v.begin(), v.end());
}

void WriteOnce(const std::string& path, const void* data, size_t size) {
  FILE* file = std::fopen(path.c_str(), "wb");
  if (!file || std::fwrite(data, 1, size, file) != size) std::abort();
  std::fclose(file);
}

// The bare libjpeg-turbo calls into memory, then one write.
void BareJpeg(const Bitmap24& image, const std::string& path) {
  unsigned char* buffer = nullptr;
  unsigned long size = 0;
  BareJpegEncode(image.Storage(), image.Width(), image.Height(), image.Stride(), &buffer, &size);
  WriteOnce(path, buffer, size);
  std::free(buffer);
}

struct Pair {
  double subject, baseline;
};

// Interleaves the two so that drift in the machine hits both alike.
Pair Compare(int rounds, const std::function<void()>& subject, const std::function<void()>& baseline) {
  std::vector<double> s, b;
  subject();
  baseline();
  // Each goes first in every other round, so neither gains from the other's
  // leftovers in the caches or the page cache.
  for (int i = 0; i < rounds; ++i) {
    if (i % 2 == 0) {
      s.push_back(Milliseconds(subject));
      b.push_back(Milliseconds(baseline));
    } else {
      b.push_back(Milliseconds(baseline));
      s.push_back(Milliseconds(subject));
    }
  }
  return {Best(s), Best(b)};
}

}  // namespace

int main(int argc, char** argv) {
  std::string dir = argc > 1 ? argv[1] : ".";
  if (!dir.empty() && dir.back() != '/' && dir.back() != '\\') dir += '/';
  int rounds = argc > 2 ? std::atoi(argv[2]) : 15;

  Bitmap24 image(1920, 1080);
  PaintScreenLike(image);
  const double megapixels = 1920.0 * 1080.0 / 1e6;

  Pair jpeg = Compare(
      rounds,
      [&] {
        OutputFile file = OutputFile::Create(dir + "bench-writer.jpg");
        WriteJpegFile(image, file, 100);
      },
      [&] { BareJpeg(image, dir + "bench-bare.jpg"); });
  std::vector<uint8_t> bmpBytes(54 + image.StorageSize());
  std::copy(image.Storage(), image.Storage() + image.StorageSize(), bmpBytes.begin() + 54);
  Pair bmp = Compare(
      rounds,
      [&] {
        OutputFile file = OutputFile::Create(dir + "bench-writer.bmp");
        WriteBmpFile(image, file);
      },
      [&] { WriteOnce(dir + "bench-bare.bmp", bmpBytes.data(), bmpBytes.size()); });
  std::vector<double> encode;
  size_t jpegBytes = 0;
  for (int i = 0; i < rounds; ++i)
    encode.push_back(Milliseconds([&] { jpegBytes = EncodeJpeg(image, 100).size; }));
  double encodeMs = Best(encode);

  std::printf("picture: 1920x1080 screen-like, JPEG quality 100 4:2:0 (%zu bytes); best of %d rounds\n",
              jpegBytes, rounds);
  std::printf(
      "WriteJpegFile %8.2f ms   bare libjpeg-turbo + one write %8.2f ms   ratio %.3f (goal <= 1.05)\n",
      jpeg.subject, jpeg.baseline, jpeg.subject / jpeg.baseline);
  std::printf(
      "WriteBmpFile  %8.2f ms   one write of the same bytes    %8.2f ms   ratio %.3f (goal <= 1.05)\n",
      bmp.subject, bmp.baseline, bmp.subject / bmp.baseline);
  std::printf("JPEG encode   %8.2f ms   %.1f megapixels per second\n", encodeMs,
              megapixels / encodeMs * 1000);
  for (const char* name : {"bench-writer.jpg", "bench-bare.jpg", "bench-writer.bmp", "bench-bare.bmp"})
    std::remove((dir + name).c_str());
  return 0;
}
