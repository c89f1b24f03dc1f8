#include "pictures/bmp_writer.h"

#include <gtest/gtest.h>

#include <vector>

#include "base/errors.h"
#include "tests/pictures/named_files.h"
#include "tests/pictures/picture_fixtures.h"
#include "tests/support/test_files.h"

namespace {

uint32_t Le32(const std::vector<uint8_t>& b, size_t at) {
  return b[at] | b[at + 1] << 8 | b[at + 2] << 16 | static_cast<uint32_t>(b[at + 3]) << 24;
}

TEST(Bitmap24, NewPictureIsWhiteWithZeroPadding) {
  struct Case {
    int32_t w, h;
    size_t stride;
  };
  for (Case c : {Case{1, 2, 4}, Case{2, 1, 8}, Case{3, 3, 12}, Case{4, 2, 12}, Case{5, 1, 16}}) {
    Bitmap24 image(c.w, c.h);
    ASSERT_EQ(image.Stride(), c.stride);
    for (int32_t row = 0; row < c.h; ++row)
      for (size_t i = 0; i < c.stride; ++i)
        EXPECT_EQ(image.StorageRow(row)[i], i < size_t(c.w) * 3 ? 255 : 0) << c.w << "x" << c.h;
  }
  EXPECT_EQ(Bitmap24(0, 7).Storage(), nullptr);
  EXPECT_THROW(Bitmap24(0x7FFFFFFF, 0x7FFFFFFF), EIntOverflow);
  EXPECT_THROW(Bitmap24(2, 2).Pixel(2, 0), ERangeError);
}

TEST(WriteBmpFile, OnePixelFileByteForByte) {
  TempDir dir;
  Bitmap24 image(1, 1);
  SetPixel(image, 0, 0, 0x30, 0x20, 0x10);
  WriteBmpFile(image, dir / "one.bmp");
  const std::vector<uint8_t> expected = {
      0x42, 0x4D, 0x3A, 0, 0, 0, 0, 0, 0, 0, 0x36, 0, 0, 0,         // file header
      0x28, 0,    0,    0, 1, 0, 0, 0, 1, 0, 0,    0, 1, 0, 24, 0,  // size, width, height, planes, bits
      0,    0,    0,    0, 4, 0, 0, 0, 0, 0, 0,    0, 0, 0, 0,  0,  // BI_RGB, image size, resolution
      0,    0,    0,    0, 0, 0, 0, 0,                              // colours used, important
      0x10, 0x20, 0x30, 0};                                         // blue, green, red, padding
  EXPECT_EQ(ReadBytes(dir / "one.bmp"), expected);
}

TEST(WriteBmpFile, StridesAndBottomUpRows) {
  TempDir dir;
  struct Case {
    int32_t w, h;
    uint32_t stride;
  };
  for (Case c : {Case{3, 2, 12}, Case{4, 3, 12}, Case{5, 2, 16}}) {
    SCOPED_TRACE(std::to_string(c.w) + "x" + std::to_string(c.h));
    Bitmap24 image(c.w, c.h);
    PaintRedTopBlueBottom(image);
    std::string name = dir / ("p" + std::to_string(c.w) + ".bmp");
    WriteBmpFile(image, name);
    std::vector<uint8_t> bytes = ReadBytes(name);
    const uint32_t size = c.stride * c.h;
    ASSERT_EQ(bytes.size(), 54 + size);
    EXPECT_EQ(Le32(bytes, 2), 54 + size);
    EXPECT_EQ(Le32(bytes, 18), uint32_t(c.w));
    EXPECT_EQ(Le32(bytes, 22), uint32_t(c.h));
    EXPECT_EQ(Le32(bytes, 34), size);
    // The first stored row is the bottom (blue) row, the last the top (red) one.
    for (int32_t x = 0; x < c.w; ++x) {
      EXPECT_EQ(std::vector<uint8_t>(&bytes[54 + x * 3], &bytes[54 + x * 3 + 3]),
                (std::vector<uint8_t>{255, 0, 0}));
      size_t top = 54 + c.stride * (c.h - 1) + x * 3;
      EXPECT_EQ(std::vector<uint8_t>(&bytes[top], &bytes[top + 3]), (std::vector<uint8_t>{0, 0, 255}));
    }
    for (int32_t row = 0; row < c.h; ++row)
      for (uint32_t pad = c.w * 3; pad < c.stride; ++pad) EXPECT_EQ(bytes[54 + row * c.stride + pad], 0);
  }
}

TEST(WriteBmpFile, EmptyPictureLeavesAnEmptyFileAndOldFilesAreReplaced) {
  TempDir dir;
  WriteBytes(dir / "old.bmp", std::vector<uint8_t>(500, 7));
  WriteBmpFile(Bitmap24(0, 5), dir / "old.bmp");
  EXPECT_TRUE(ReadBytes(dir / "old.bmp").empty());
  WriteBmpFile(Bitmap24(5, 0), dir / "new.bmp");
  EXPECT_TRUE(ReadBytes(dir / "new.bmp").empty());

  WriteBytes(dir / "old.bmp", std::vector<uint8_t>(500, 7));
  WriteBmpFile(Bitmap24(1, 1), dir / "old.bmp");
  EXPECT_EQ(ReadBytes(dir / "old.bmp").size(), 58u);
}

TEST(WriteBmpFile, MissingDirectoryNamesTheFullPath) {
  TempDir dir;
  std::string name = dir / ("missing" + std::string(1, kSep) + "Screen000.bmp");
  try {
    WriteBmpFile(Bitmap24(1, 1), name);
    FAIL() << "no error";
  } catch (const EFCreateError& error) {
    EXPECT_EQ(error.Message(), "ファイル " + name + " を作成できません");
  }
  EXPECT_FALSE(PathExists(name));
}

TEST(WriteBmpFile, FullDiskIsAWriteErrorNeverASilentSuccess) {
  std::string full = FullDiskDir();
  if (full.empty()) GTEST_SKIP() << "no tiny tmpfs (needs root)";
  Bitmap24 image(200, 100);  // 60 KiB of pixels on a 16 KiB disk
  try {
    WriteBmpFile(image, full + "big.bmp");
    FAIL() << "no error";
  } catch (const EWriteError& error) {
    EXPECT_EQ(error.Message(), "ストリームへの書き込みエラー");
  }
  EXPECT_LT(ReadBytes(full + "big.bmp").size(), 54u + image.StorageSize());
  RemoveFile(full + "big.bmp");
}

}  // namespace
