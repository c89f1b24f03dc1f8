#include "pictures/picture_formats.h"

#include "pictures/bmp_writer.h"
#include "pictures/jpeg_writer.h"
#include "pictures/lFileFuncs.h"
#include "pictures/png_writer.h"
#include "pictures/webp_writer.h"

namespace {
void WriteBmp(const Bitmap24& picture, OutputFile& file) {
  WriteBmpFile(picture, file);
}
void WriteJpeg(const Bitmap24& picture, OutputFile& file) {
  WriteJpegFile(picture, file, 100);
}
void WritePng(const Bitmap24& picture, OutputFile& file) {
  WritePngFile(picture, file);
}
void WriteWebP(const Bitmap24& picture, OutputFile& file) {
  WriteWebPFile(picture, file);
}

constexpr PictureFormatInfo kFormats[] = {
    {PictureFormat::Jpeg, ".jpg", WriteJpeg},
    {PictureFormat::Bmp, ".bmp", WriteBmp},
    {PictureFormat::Png, ".png", WritePng},
    {PictureFormat::WebP, ".webp", WriteWebP},
};
}  // namespace

const PictureFormatInfo& FormatInfo(PictureFormat format) {
  for (const PictureFormatInfo& info : kFormats)
    if (info.format == format) return info;
  return kFormats[0];  // every format has its row
}

namespace {
// Fills the claimed file; one that cannot be filled whole is removed.
std::string SaveInto(const Bitmap24& picture, OutputFile file, const PictureFormatInfo& info) {
  try {
    info.write(picture, file);
  } catch (...) {
    file.Discard();
    throw;
  }
  return file.Path();
}
}  // namespace

std::string SaveNumberedPicture(const Bitmap24& picture, const std::string& folder, const std::string& prefix,
                                PictureFormat format) {
  const PictureFormatInfo& info = FormatInfo(format);
  // The name is claimed by creating the file, so a second capture running at
  // the same moment takes the next number instead of overwriting this one.
  return SaveInto(picture, ClaimSerialFile(folder, prefix, info.extension), info);
}

std::string SaveDateTimePicture(const Bitmap24& picture, const std::string& folder, const std::string& prefix,
                                PictureFormat format, const LocalTime& time) {
  const PictureFormatInfo& info = FormatInfo(format);
  return SaveInto(picture, ClaimDateTimeFile(folder, prefix, info.extension, time), info);
}
