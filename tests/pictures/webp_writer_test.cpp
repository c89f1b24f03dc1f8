#include "pictures/webp_writer.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "base/errors.h"
#include "tests/pictures/named_files.h"
#include "tests/pictures/picture_fixtures.h"
#include "tests/support/test_files.h"
#include "tests/support/webp_reader.h"

namespace {

// Few colours (where the encoder takes a palette), many (where it predicts),
// rows padded to four bytes and not, one pixel wide or high: each file is a
// lossless WebP without alpha, its RIFF length its own, and decodes to the
// picture's pixels exactly.
TEST(WriteWebPFile, DecodesToThePicturePixelForPixel) {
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
      {"fine detail", 1366, 768, PaintDetailOnDrift},
      {"noise", 701, 400, PaintNoise},
      {"white", 640, 480, [](Bitmap24&) {}},
      {"the widest the format holds", kWebPMaxDimension, 2, PaintRedTopBlueBottom},
  };
  TempDir dir;
  for (const Case& c : cases) {
    Bitmap24 image(c.width, c.height);
    c.paint(image);
    const std::string name = dir / (std::string(c.name) + ".webp");
    WriteWebPFile(image, name);
    ExpectSamePixels(image, DecodeWebPFile(name), c.name);
  }
}

// Every effort the encoder offers, on one thread and two, is as lossless as the
// program's own.
TEST(WriteWebPFile, EveryLevelOnOneThreadAndTwoDecodesToThePicture) {
  Bitmap24 image(301, 203);
  PaintDetailOnDrift(image);
  for (int32_t y = 0; y < 40; ++y)
    for (int32_t x = 0; x < 301; ++x)
      SetPixel(image, x, y, static_cast<uint8_t>(x * y), static_cast<uint8_t>(y), 7);
  TempDir dir;
  for (int level = 0; level <= 9; ++level)
    for (bool threads : {false, true}) {
      const std::string name = "level " + std::to_string(level) + (threads ? " two threads" : " one thread");
      {
        OutputFile file = OutputFile::Create(dir / "level.webp");
        WebPWriteOptions options;
        options.level = level;
        options.threads = threads;
        WriteWebPFile(image, file, options);
      }
      ExpectSamePixels(image, DecodeWebPFile(dir / "level.webp"), name);
    }
}

TEST(WriteWebPFile, EmptyPictureLeavesAnEmptyFile) {
  TempDir dir;
  for (auto [w, h] : {std::pair<int32_t, int32_t>{0, 5}, {5, 0}}) {
    WriteWebPFile(Bitmap24(w, h), dir / "empty.webp");
    EXPECT_TRUE(ReadBytes(dir / "empty.webp").empty()) << w << "x" << h;
  }
}

// A picture one pixel wider or higher than the format holds (five 3840-pixel
// displays side by side are) is refused with its size, before any byte is written.
TEST(WriteWebPFile, PictureLargerThanTheFormatHoldsIsRefusedWithItsSize) {
  TempDir dir;
  for (auto [w, h] : {std::pair<int32_t, int32_t>{kWebPMaxDimension + 1, 1}, {1, kWebPMaxDimension + 1}}) {
    try {
      WriteWebPFile(Bitmap24(w, h), dir / "large.webp");
      FAIL() << "no error for " << w << "x" << h;
    } catch (const EWebPTooLarge& error) {
      EXPECT_EQ(error.Message(), "WebP に書ける画像は幅も高さも 16383 ピクセルまでです (この画像は " +
                                     std::to_string(w) + " × " + std::to_string(h) + ")");
    }
    EXPECT_TRUE(ReadBytes(dir / "large.webp").empty());
  }
}

// The encoder hands its stream over in pieces; a piece the disk has no room
// for stops it and comes back as the file's own error.
TEST(WriteWebPFile, FullDiskIsAWriteErrorNeverASilentSuccess) {
  std::string full = FullDiskDir();
  if (full.empty()) GTEST_SKIP() << "no tiny tmpfs (needs root)";
  Bitmap24 image(200, 200);
  PaintNoise(image);
  try {
    WriteWebPFile(image, full + "big.webp");
    FAIL() << "no error";
  } catch (const EWriteError& error) {
    EXPECT_EQ(error.Message(), "ストリームへの書き込みエラー");
  }
  RemoveFile(full + "big.webp");
}

}  // namespace
