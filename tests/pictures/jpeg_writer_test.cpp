#include "pictures/jpeg_writer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "base/errors.h"
#include "pictures/bmp_writer.h"
#include "pictures/jpeg_error.h"
#include "pictures/libjpeg.h"
#include "tests/pictures/named_files.h"
#include "tests/pictures/picture_fixtures.h"
#include "tests/support/jpeg_reader.h"
#include "tests/support/t81_huffman_tables.h"
#include "tests/support/test_files.h"

namespace {

std::vector<uint8_t> WriteAndRead(const Bitmap24& image, const TempDir& dir, const std::string& name) {
  WriteJpegFile(image, dir / name, 100);
  return ReadBytes(dir / name);
}

std::vector<uint8_t> Bytes(const JpegStream& stream) {
  return std::vector<uint8_t>(stream.Data(), stream.Data() + stream.size);
}

// The largest difference of any channel of any pixel; 256 when the sizes differ.
int LargestDifference(const Bitmap24& image, const DecodedPicture& picture) {
  if (picture.width != image.Width() || picture.height != image.Height()) return 256;
  int largest = 0;
  for (int32_t y = 0; y < image.Height(); ++y)
    for (int32_t x = 0; x < image.Width(); ++x) {
      const uint8_t* stored = image.StorageRow(image.Height() - 1 - y) + 3 * x;  // blue-green-red
      const uint8_t* decoded = picture.At(x, y);                                 // red-green-blue
      for (int c = 0; c < 3; ++c) largest = std::max(largest, std::abs(stored[2 - c] - decoded[c]));
    }
  return largest;
}

TEST(EncodeJpeg, AGrowingBufferKeepsEveryByteWrittenBeforeEachGrowth) {
  Bitmap24 image(96, 64);
  PaintDetailOnDrift(image);
  // Room enough from the start: the buffer never grows.
  const std::vector<uint8_t> unbroken = Bytes(EncodeJpeg(image, 100));
  ASSERT_LT(unbroken.size(), image.StorageSize() / 2);
  ASSERT_LE(LargestDifference(image, DecodeJpeg(unbroken)), kDetailOnDriftJpegLoss);
  // From a byte, or from just short of the whole stream, the buffer grows while libjpeg writes.
  for (size_t capacity : {size_t{0}, size_t{1}, size_t{2}, size_t{3}, size_t{1000}, unbroken.size() - 1}) {
    SCOPED_TRACE("starting at " + std::to_string(capacity) + " bytes");
    std::vector<uint8_t> grown = Bytes(EncodeJpeg(image, 100, capacity));
    EXPECT_EQ(grown.size(), unbroken.size());
    EXPECT_TRUE(grown == unbroken)
        << "first wrong byte at "
        << std::mismatch(grown.begin(), grown.end(), unbroken.begin(), unbroken.end()).first - grown.begin();
    DecodedPicture picture;  // left empty, and so far off, when decoding fails
    EXPECT_NO_THROW(picture = DecodeJpeg(grown));
    EXPECT_LE(LargestDifference(image, picture), kDetailOnDriftJpegLoss);
  }
}

TEST(WriteJpegFile, StreamStartsWithJfifAndUnitQuantizationTables) {
  TempDir dir;
  Bitmap24 image(33, 17);
  PaintRedTopBlueBottom(image);
  std::vector<uint8_t> jpeg = WriteAndRead(image, dir, "a.jpg");
  std::vector<uint8_t> expected = {0xFF, 0xD8, 0xFF, 0xE0, 0x00, 0x10, 0x4A, 0x46, 0x49, 0x46,
                                   0x00, 0x01, 0x01, 0x00, 0x00, 0x01, 0x00, 0x01, 0x00, 0x00};
  for (uint8_t table : {0, 1}) {
    expected.insert(expected.end(), {0xFF, 0xDB, 0x00, 0x43, table});
    expected.insert(expected.end(), 64, 0x01);
  }
  expected.insert(expected.end(), {0xFF, 0xC0});
  ASSERT_GE(jpeg.size(), expected.size() + 2);
  EXPECT_EQ(std::vector<uint8_t>(jpeg.begin(), jpeg.begin() + expected.size()), expected);
  EXPECT_EQ(jpeg[jpeg.size() - 2], 0xFF);
  EXPECT_EQ(jpeg[jpeg.size() - 1], 0xD9);
}

TEST(WriteJpegFile, SegmentsFrameHuffmanTablesAndScan) {
  TempDir dir;
  Bitmap24 image(300, 200);
  PaintNoise(image);
  std::vector<JpegSegment> s = ReadSegmentsUpToScan(WriteAndRead(image, dir, "b.jpg"));
  const uint8_t markers[] = {0xD8, 0xE0, 0xDB, 0xDB, 0xC0, 0xC4, 0xC4, 0xC4, 0xC4, 0xDA};
  const uint16_t lengths[] = {0, 16, 67, 67, 17, 31, 181, 31, 181, 12};
  ASSERT_EQ(s.size(), 10u);
  for (size_t i = 0; i < s.size(); ++i) {
    EXPECT_EQ(s[i].marker, markers[i]) << i;
    EXPECT_EQ(s[i].length, lengths[i]) << i;
  }
  // SOF0: precision 8, height 200, width 300, Y 2x2 table 0, Cb and Cr 1x1 table 1.
  EXPECT_EQ(s[4].payload, (std::vector<uint8_t>{8, 0, 200, 1, 44, 3, 1, 0x22, 0, 2, 0x11, 1, 3, 0x11, 1}));
  EXPECT_EQ(s[5].payload, t81::kDcLuminance);
  EXPECT_EQ(s[6].payload, t81::kAcLuminance);
  EXPECT_EQ(s[7].payload, t81::kDcChrominance);
  EXPECT_EQ(s[8].payload, t81::kAcChrominance);
  EXPECT_EQ(s[9].payload, (std::vector<uint8_t>{3, 1, 0x00, 2, 0x11, 3, 0x11, 0, 63, 0}));
}

TEST(WriteJpegFile, DecodesWithRedOnTopAndColoursInPlace) {
  TempDir dir;
  Bitmap24 image(32, 32);
  PaintRedTopBlueBottom(image);
  // Whole blocks of one colour, so quality 100 keeps them within a step or two.
  for (int32_t y = 0; y < 32; ++y)
    for (int32_t x = 0; x < 32; ++x) SetPixel(image, x, y, y < 16 ? 255 : 0, 0, y < 16 ? 0 : 255);
  DecodedPicture picture = DecodeJpeg(WriteAndRead(image, dir, "c.jpg"));
  ASSERT_EQ(picture.width, 32);
  ASSERT_EQ(picture.height, 32);
  const uint8_t* top = picture.At(5, 2);
  const uint8_t* bottom = picture.At(5, 29);
  EXPECT_GT(top[0], 250);
  EXPECT_LT(top[2], 5);
  EXPECT_LT(bottom[0], 5);
  EXPECT_GT(bottom[2], 250);
}

TEST(WriteJpegFile, OnePixelPicture) {
  TempDir dir;
  Bitmap24 image(1, 1);
  SetPixel(image, 0, 0, 255, 0, 0);
  std::vector<uint8_t> jpeg = WriteAndRead(image, dir, "d.jpg");
  std::vector<JpegSegment> s = ReadSegmentsUpToScan(jpeg);
  EXPECT_EQ(std::vector<uint8_t>(s[4].payload.begin(), s[4].payload.begin() + 5),
            (std::vector<uint8_t>{8, 0, 1, 0, 1}));
  DecodedPicture picture = DecodeJpeg(jpeg);
  ASSERT_EQ(picture.width * picture.height, 1);
  EXPECT_GT(picture.At(0, 0)[0], 250);
  EXPECT_LT(picture.At(0, 0)[2], 5);
}

TEST(WriteJpegFile, EmptyPictureLeavesAnEmptyFileAndOldFilesAreReplaced) {
  TempDir dir;
  WriteBytes(dir / "e.jpg", std::vector<uint8_t>(100000, 7));
  EXPECT_TRUE(WriteAndRead(Bitmap24(0, 3), dir, "e.jpg").empty());
  WriteBytes(dir / "e.jpg", std::vector<uint8_t>(100000, 7));
  std::vector<uint8_t> jpeg = WriteAndRead(Bitmap24(8, 8), dir, "e.jpg");
  EXPECT_LT(jpeg.size(), 100000u);
  EXPECT_NO_THROW(DecodeJpeg(jpeg));
}

TEST(WriteJpegFile, TooWideForJpegFailsWithLibjpegsCodeWhileBmpWorks) {
  TempDir dir;
  Bitmap24 image(65501, 1);
  try {
    WriteJpegFile(image, dir / "wide.jpg", 100);
    FAIL() << "no error";
  } catch (const EJPEG& error) {
    EXPECT_EQ(error.Code(), JERR_IMAGE_TOO_BIG);
    EXPECT_EQ(error.Message(), "JPEG エラー #" + std::to_string(JERR_IMAGE_TOO_BIG));
  }
  EXPECT_TRUE(ReadBytes(dir / "wide.jpg").empty());
  WriteBmpFile(image, dir / "wide.bmp");
  EXPECT_EQ(ReadBytes(dir / "wide.bmp").size(), 54 + image.StorageSize());
}

TEST(WriteJpegFile, MissingDirectoryNamesTheFullPath) {
  TempDir dir;
  std::string name = dir / ("missing" + std::string(1, kSep) + "Screen000.jpg");
  try {
    WriteJpegFile(Bitmap24(4, 4), name, 100);
    FAIL() << "no error";
  } catch (const EFCreateError& error) {
    EXPECT_EQ(error.Message(), "ファイル " + name + " を作成できません");
  }
}

TEST(WriteJpegFile, FullDiskIsAWriteErrorNeverASilentSuccess) {
  std::string full = FullDiskDir();
  if (full.empty()) GTEST_SKIP() << "no tiny tmpfs (needs root)";
  Bitmap24 image(200, 200);
  PaintNoise(image);
  ASSERT_GT(EncodeJpeg(image, 100).size, 64u * 1024);
  EXPECT_THROW(WriteJpegFile(image, full + "big.jpg", 100), EWriteError);
  RemoveFile(full + "big.jpg");
}

}  // namespace
