#include "pictures/picture_formats.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "base/errors.h"
#include "pictures/file_errors.h"
#include "tests/pictures/picture_fixtures.h"
#include "tests/support/jpeg_reader.h"
#include "tests/support/picture_pixels.h"
#include "tests/support/png_reader.h"
#include "tests/support/test_files.h"
#include "tests/support/webp_reader.h"

namespace {

// Each format saves under the next free number with its own extension, and
// the file reads back as the picture: BMP, PNG and WebP exactly, JPEG at quality 100
// within its loss.
TEST(SaveNumberedPicture, EachFormatWithItsExtensionAndWriter) {
  struct Case {
    PictureFormat format;
    const char* extension;
    int loss;
  };
  const Case cases[] = {
      {PictureFormat::Bmp, ".bmp", 0},
      {PictureFormat::Jpeg, ".jpg", kDetailOnDriftJpegLoss},
      {PictureFormat::Png, ".png", 0},
      {PictureFormat::WebP, ".webp", 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.extension);
    EXPECT_EQ(FormatInfo(c.format).format, c.format);
    EXPECT_EQ(std::string(FormatInfo(c.format).extension), c.extension);
    TempDir dir;
    WriteBytes(dir / (std::string("Shot000") + c.extension), {1});
    WriteBytes(dir / "Shot001.other", {1});
    Bitmap24 picture(40, 24);
    PaintDetailOnDrift(picture);
    const std::string saved = SaveNumberedPicture(picture, dir.Path(), "Shot", c.format);
    EXPECT_EQ(saved, dir / (std::string("Shot001") + c.extension));
    const PicturePixels read = c.format == PictureFormat::Bmp    ? ReadBmp(ReadBytes(saved))
                               : c.format == PictureFormat::Png  ? PixelsOf(DecodePngFile(saved))
                               : c.format == PictureFormat::WebP ? PixelsOf(DecodeWebPFile(saved))
                                                                 : PixelsOf(DecodeJpeg(ReadBytes(saved)));
    ASSERT_EQ(read.width, 40);
    ASSERT_EQ(read.height, 24);
    int wrong = 0;
    for (int32_t y = 0; y < 24; ++y)
      for (int32_t x = 0; x < 40; ++x)
        if (!Near(read.At(x, y), DetailOnDrift(x, y, 40, 24), c.loss) && wrong++ == 0)
          ADD_FAILURE() << "first wrong pixel at " << x << "," << y;
  }
}

constexpr PictureFormat kEveryFormat[] = {PictureFormat::Jpeg, PictureFormat::Bmp, PictureFormat::Png,
                                          PictureFormat::WebP};

// Every format is named by the same rules, whatever its extension: with all
// 1000 numbers taken the capture is refused naming the first and the last, and
// a prefix that names a device, or that Windows allows in no name, cannot be
// created; nothing is left behind either way.
TEST(SaveNumberedPicture, EveryFormatRefusesTheNamesTheOthersRefuse) {
  Bitmap24 picture(3, 2);
  for (PictureFormat format : kEveryFormat) {
    const std::string extension = FormatInfo(format).extension;
    SCOPED_TRACE(extension);
    {
      TempDir dir;
      for (int n = 0; n < 1000; ++n) {
        char digits[8];
        std::snprintf(digits, sizeof digits, "%.3d", n);
        WriteBytes(dir / ("Shot" + std::string(digits) + extension), {});
      }
      try {
        SaveNumberedPicture(picture, dir.Path(), "Shot", format);
        ADD_FAILURE() << "saved";
      } catch (const EAllNamesTaken& error) {
        EXPECT_EQ(error.Message(), "ファイル名 " + (dir / ("Shot000" + extension)) + " から Shot999" +
                                       extension + " までの 1000 個はすべて使われています");
      }
      EXPECT_FALSE(PathExists(dir / ("Shot1000" + extension)));
    }
    for (const char* prefix : {"NUL.", "com1.", "a:b"}) {
      TempDir dir;
      try {
        SaveNumberedPicture(picture, dir.Path(), prefix, format);
        ADD_FAILURE() << prefix << ": saved";
      } catch (const EFCreateError& error) {
        EXPECT_EQ(error.Message(), "ファイル " + (dir / prefix) + "000" + extension + " を作成できません");
      }
      EXPECT_TRUE(std::filesystem::is_empty(dir.Path())) << prefix << ": a file was left behind";
    }
  }
}

// A write that fails part-way, on a disk too full for the picture, leaves no
// cut-short file that would pass for a picture, and its number is free again;
// a picture large enough (10 MB) for the PNG writer to take several threads too.
TEST(SaveNumberedPicture, AWriteThatFailsLeavesNoFile) {
  const std::string full = FullDiskDir();
  if (full.empty()) GTEST_SKIP() << "no full mount";
  for (PictureFormat format :
       {PictureFormat::Bmp, PictureFormat::Jpeg, PictureFormat::Png, PictureFormat::WebP})
    for (auto [width, height] : {std::pair<int32_t, int32_t>{400, 300}, {2200, 1600}}) {
      const std::string name = std::string("Noise000") + FormatInfo(format).extension;
      SCOPED_TRACE(name + " " + std::to_string(width));
      Bitmap24 picture(width, height);
      PaintNoise(picture);
      EXPECT_THROW(SaveNumberedPicture(picture, full, "Noise", format), EWriteError);
      EXPECT_FALSE(PathExists(full + name));
      EXPECT_EQ(UnnamedFilesLeftIn(full), std::vector<std::string>());
    }
}

}  // namespace
