#include "pictures/png_writer.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "base/errors.h"
#include "tests/pictures/picture_fixtures.h"
#include "tests/support/png_reader.h"
#include "tests/support/test_files.h"

namespace {

// Compares every pixel the decoder gives with the picture's own, top row first.
void ExpectSamePixels(const Bitmap24& image, const DecodedPng& decoded, const std::string& name) {
  ASSERT_EQ(decoded.width, image.Width()) << name;
  ASSERT_EQ(decoded.height, image.Height()) << name;
  size_t wrong = 0;
  for (int32_t y = 0; y < image.Height(); ++y)
    for (int32_t x = 0; x < image.Width(); ++x) {
      const uint8_t* bgr = image.StorageRow(image.Height() - 1 - y) + size_t(x) * 3;
      const uint8_t* rgb = &decoded.rgb[(size_t(y) * size_t(image.Width()) + size_t(x)) * 3];
      if ((rgb[0] != bgr[2] || rgb[1] != bgr[1] || rgb[2] != bgr[0]) && wrong++ == 0)
        ADD_FAILURE() << name << ": first wrong pixel at " << x << "," << y;
    }
  EXPECT_EQ(wrong, 0u) << name;
}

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
  Bitmap24 image(200, 200);  // 120 KiB of noise on a 16 KiB disk
  PaintNoise(image);
  try {
    WritePngFile(image, full + "big.png");
    FAIL() << "no error";
  } catch (const EWriteError& error) {
    EXPECT_EQ(error.Message(), "ストリームへの書き込みエラー");
  }
  RemoveFile(full + "big.png");
}

}  // namespace
