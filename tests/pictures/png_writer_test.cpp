#include "pictures/png_writer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <stdexcept>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "base/errors.h"
#include "tests/pictures/named_files.h"
#include "tests/pictures/picture_fixtures.h"
#include "tests/support/png_reader.h"
#include "tests/support/test_files.h"

namespace {

// Sizes with and without row padding, one pixel wide and high, and pictures of
// many strips, compressible and not: each must decode to its pixels exactly.
TEST(WritePngFile, DecodesToThePicturePixelForPixel) {
  struct Case {
    const char* name;
    int32_t width, height;
    void (*paint)(Bitmap24&);
  };
  const Case cases[] = {
      {"one pixel", 1, 1, [](Bitmap24& i) { SetPixel(i, 0, 0, 0x30, 0x20, 0x10); }},
      {"rows padded to four bytes", 3, 2, PaintRedTopBlueBottom},
      {"noise, odd sizes", 5, 7, PaintNoise},
      {"one row", 2001, 1, PaintNoise},
      {"one column", 1, 1500, PaintDetailOnDrift},
      {"fine detail, many strips", 1366, 768, PaintDetailOnDrift},
      {"noise, many strips", 701, 400, PaintNoise},
      {"white", 640, 480, [](Bitmap24&) {}},
  };
  TempDir dir;
  for (const Case& c : cases) {
    Bitmap24 image(c.width, c.height);
    c.paint(image);
    const std::string name = dir / (std::string(c.name) + ".png");
    WritePngFile(image, name);
    ExpectSamePixels(image, DecodePngFile(name), c.name);
  }
}

// Rows in bands: noise, repeats of the row above (where the Up filter wins),
// gradients along the row (where Sub wins), and columns beside a band of one
// colour a row (where Paeth wins), so every strip holds each kind.
void PaintBands(Bitmap24& image) {
  uint32_t state = 99;
  for (int32_t y = 0; y < image.Height(); ++y)
    for (int32_t x = 0; x < image.Width(); ++x) {
      state = state * 1664525u + 1013904223u;
      switch (y / 3 % 4) {
        case 0:
          SetPixel(image, x, y, static_cast<uint8_t>(state >> 24), static_cast<uint8_t>(state >> 16),
                   static_cast<uint8_t>(state >> 8));
          break;
        case 1:
          if (y > 0) std::memcpy(image.Pixel(x, y), image.Pixel(x, y - 1), 3);
          break;
        case 2:
          SetPixel(image, x, y, static_cast<uint8_t>(x), static_cast<uint8_t>(x * 3 + y),
                   static_cast<uint8_t>(255 - x));
          break;
        default:
          if (x >= image.Width() / 2)
            SetPixel(image, x, y, static_cast<uint8_t>(y * 7), static_cast<uint8_t>(y * 3),
                     static_cast<uint8_t>(255 - y));
          else if (y > 0)
            std::memcpy(image.Pixel(x, y), image.Pixel(x, y - 1), 3);
      }
    }
}

std::vector<uint8_t> PngBytes(const Bitmap24& image, const std::string& path, unsigned threads,
                              WorkCrew* crew = nullptr) {
  {
    OutputFile file = OutputFile::Create(path);
    PngWriteOptions options;
    options.threads = threads;
    options.crew = crew;
    WritePngFile(image, file, options);
  }
  return ReadBytes(path);
}

// Strips cut every way: a picture of one strip, of whole strips, and with a
// last strip of one row or one row short, from one pixel to wide and tall odd
// sizes (a row wider than a strip holds, one pixel columns of many strips, a
// screen of 24 strips). Each decodes to its pixels, and the file is the same
// byte for byte on one thread and on many: the writer's own choice (every
// core), a thread a strip, and more threads than strips; and on threads made
// before the picture was had, as many as the writer takes, fewer, and more.
TEST(WritePngFile, EveryCutOfStripsOnOneThreadAndManyDecodesToThePicture) {
  struct Case {
    int32_t width;
    int32_t heightInStrips;  // whole strips
    int32_t extraRows;       // and these rows more (negative: fewer)
  };
  const Case cases[] = {{1, 0, 1},    {1, 1, 0},     {1, 2, 1},     {3, 1, -1},
                        {3, 3, 1},    {7, 2, 0},     {641, 1, 0},   {641, 2, -1},
                        {641, 3, 1},  {1366, 4, 0},  {5001, 2, 1},  {5001, 3, -1},
                        {9999, 5, 1}, {90001, 0, 3}, {90001, 0, 1}, {1920, 0, 1080}};
  TempDir dir;
  for (const Case& c : cases) {
    const int32_t height = c.heightInStrips * PngStripRows(c.width) + c.extraRows;
    const std::string name = std::to_string(c.width) + "x" + std::to_string(height);
    SCOPED_TRACE(name);
    Bitmap24 image(c.width, height);
    PaintBands(image);
    const std::vector<uint8_t> one = PngBytes(image, dir / (name + ".png"), 1);
    ExpectSamePixels(image, DecodePngFile(dir / (name + ".png")), name);
    const unsigned strips =
        static_cast<unsigned>((height + PngStripRows(c.width) - 1) / PngStripRows(c.width));
    for (unsigned threads : {2u, 3u, 8u, 0u, strips, 64u})
      EXPECT_TRUE(PngBytes(image, dir / (name + "-many.png"), threads) == one) << threads << " threads";
    std::unique_ptr<WorkCrew> made = MakePngCrew(c.width, height);
    EXPECT_EQ(made != nullptr, PngThreadsFor(image) > 1);
    if (made) {
      EXPECT_TRUE(PngBytes(image, dir / (name + "-crew.png"), 0, made.get()) == one) << "its crew";
    }
    for (unsigned threads : {3u, 64u}) {
      WorkCrew crew(threads);
      EXPECT_TRUE(PngBytes(image, dir / (name + "-crew.png"), 0, &crew) == one) << "a crew of " << threads;
    }
  }
}

// Every core, as long as the picture has a strip for each, on pictures of any
// ordinary width: a thread's compressor and two strips cost less than 1.5 MB.
// Fewer only where a row is so wide that a thread costs more, and the writer's
// memory would pass 3/10 of the picture's; and no more than compress the strips
// in as many turns (24 strips on 15 cores: two turns, on 12 threads). The same
// from the picture's size alone, and one thread for a size no picture has.
TEST(PngThreadsFor, EveryCoreUnlessAThreadOutgrowsItsShare) {
  const unsigned cores = std::max(1u, std::thread::hardware_concurrency());
  struct Case {
    int32_t width, height;
    unsigned most;  // what the strips or the memory allow
  };
  const Case cases[] = {
      {1, 1, 1},                        // one strip
      {641, 2 * PngStripRows(641), 2},  // two strips
      {1920, 1080, 24},                 // a screen: 24 strips
      {3840, 2160, 99},                 // 4K: 99 strips
      {200000, 8, 1},                   // 2.5 MB a thread against 1.44 MB of share
      {200000, 40, 2},                  // against a share of 7.2 MB
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height));
    const Bitmap24 image(c.width, c.height);
    const unsigned threads = PngThreadsFor(image), allowed = std::min(cores, c.most);
    const unsigned strips =
        static_cast<unsigned>((c.height + PngStripRows(c.width) - 1) / PngStripRows(c.width));
    const auto turns = [&](unsigned on) { return (strips + on - 1) / on; };
    EXPECT_LE(threads, allowed);
    EXPECT_EQ(turns(threads), turns(allowed));
    if (threads > 1) {
      EXPECT_GT(turns(threads - 1), turns(allowed));
    }
    EXPECT_EQ(PngThreadsFor(c.width, c.height), threads);
  }
  for (auto [width, height] :
       {std::pair<int32_t, int32_t>{0, 1080}, {1920, 0}, {-1, 5}, {INT32_MAX, INT32_MAX}})
    EXPECT_EQ(PngThreadsFor(width, height), 1u) << width << "x" << height;
}

// The signature, the header of a 3 x 2 picture (8 bits, RGB, not interlaced)
// and the end chunk, byte for byte.
TEST(WritePngFile, StartsWithItsHeaderAndEndsWithItsEndChunk) {
  TempDir dir;
  Bitmap24 image(3, 2);
  WritePngFile(image, dir / "small.png");
  const std::vector<uint8_t> bytes = ReadBytes(dir / "small.png");
  const std::vector<uint8_t> head = {0x89, 'P',  'N',  'G', '\r', '\n', 0x1A, '\n',  // signature
                                     0,    0,    0,    13,  'I',  'H',  'D',  'R',   // header chunk
                                     0,    0,    0,    3,   0,    0,    0,    2,
                                     8,    2,    0,    0,   0,  // 3 x 2, 8 bits, RGB
                                     0x12, 0x16, 0xF1, 0x4D};   // its CRC
  const std::vector<uint8_t> end = {0, 0, 0, 0, 'I', 'E', 'N', 'D', 0xAE, 0x42, 0x60, 0x82};
  ASSERT_GT(bytes.size(), head.size() + end.size());
  EXPECT_EQ(std::vector<uint8_t>(bytes.begin(), bytes.begin() + head.size()), head);
  EXPECT_EQ(std::vector<uint8_t>(bytes.end() - end.size(), bytes.end()), end);
}

TEST(WritePngFile, EmptyPictureLeavesAnEmptyFile) {
  TempDir dir;
  for (auto [w, h] : {std::pair<int32_t, int32_t>{0, 5}, {5, 0}}) {
    WritePngFile(Bitmap24(w, h), dir / "empty.png");
    EXPECT_TRUE(ReadBytes(dir / "empty.png").empty()) << w << "x" << h;
  }
}

TEST(WritePngFile, FullDiskIsAWriteErrorNeverASilentSuccess) {
  std::string full = FullDiskDir();
  if (full.empty()) GTEST_SKIP() << "no tiny tmpfs (needs root)";
  // 120 KiB of noise on a 16 KiB disk; and 1.4 MiB of it on several threads,
  // whose strips are still being compressed when a write fails.
  for (auto [side, threads] : {std::pair<int32_t, unsigned>{200, 1}, {700, 4}}) {
    SCOPED_TRACE(threads);
    Bitmap24 image(side, side);
    PaintNoise(image);
    try {
      OutputFile file = OutputFile::Create(full + "big.png");
      PngWriteOptions options;
      options.threads = threads;
      WritePngFile(image, file, options);
      FAIL() << "no error";
    } catch (const EWriteError& error) {
      EXPECT_EQ(error.Message(), "ストリームへの書き込みエラー");
    }
    RemoveFile(full + "big.png");
  }
}

}  // namespace
