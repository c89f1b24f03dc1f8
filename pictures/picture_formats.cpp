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
// Every writer's file goes through here. The unnamed file is made beside the
// name the picture would take now, and a folder that takes no file is
// reported under that name; a picture that cannot be written whole goes with
// its file when it closes.
template <typename Claim>
std::string SaveInto(const Bitmap24& picture, const PictureFormatInfo& info, const std::string& firstName,
                     Claim claim) {
  OutputFile file = OutputFile::CreateUnnamed(firstName);
  info.write(picture, file);
  return claim(file, firstName);
}
}  // namespace

std::string SaveNumberedPicture(const Bitmap24& picture, const std::string& folder, const std::string& prefix,
                                PictureFormat format) {
  const PictureFormatInfo& info = FormatInfo(format);
  return SaveInto(picture, info, FirstSerialFileName(folder, prefix, info.extension),
                  [&](OutputFile& file, const std::string& name) {
                    return ClaimSerialFile(file, name, folder, prefix, info.extension);
                  });
}

std::string SaveDateTimePicture(const Bitmap24& picture, const std::string& folder, const std::string& prefix,
                                PictureFormat format, const LocalTime& time) {
  const PictureFormatInfo& info = FormatInfo(format);
  return SaveInto(picture, info, FirstDateTimeFileName(folder, prefix, info.extension, time),
                  [&](OutputFile& file, const std::string&) {
                    return ClaimDateTimeFile(file, folder, prefix, info.extension, time);
                  });
}
