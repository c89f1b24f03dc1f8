#include "pictures/picture_formats.h"

#include "pictures/bmp_writer.h"
#include "pictures/jpeg_writer.h"
#include "pictures/lFileFuncs.h"
#include "pictures/png_writer.h"
#include "pictures/webp_writer.h"

namespace {
void WriteBmp(const Bitmap24& picture, OutputFile& file, WorkCrew*) {
  WriteBmpFile(picture, file);
}
void WriteJpeg(const Bitmap24& picture, OutputFile& file, WorkCrew*) {
  WriteJpegFile(picture, file, 100);
}
void WritePng(const Bitmap24& picture, OutputFile& file, WorkCrew* crew) {
  PngWriteOptions options;
  options.crew = crew;
  WritePngFile(picture, file, options);
}
void WriteWebP(const Bitmap24& picture, OutputFile& file, WorkCrew*) {
  WriteWebPFile(picture, file);
}

constexpr PictureFormatInfo kFormats[] = {
    {PictureFormat::Jpeg, ".jpg", WriteJpeg, nullptr},
    {PictureFormat::Bmp, ".bmp", WriteBmp, nullptr},
    {PictureFormat::Png, ".png", WritePng, MakePngCrew},
    {PictureFormat::WebP, ".webp", WriteWebP, nullptr},
};
}  // namespace

const PictureFormatInfo& FormatInfo(PictureFormat format) {
  for (const PictureFormatInfo& info : kFormats)
    if (info.format == format) return info;
  return kFormats[0];  // every format has its row
}

std::unique_ptr<WorkCrew> MakeWriterCrew(PictureFormat format, int32_t width, int32_t height) {
  const PictureFormatInfo& info = FormatInfo(format);
  return info.makeCrew ? info.makeCrew(width, height) : nullptr;
}

namespace {
// Every writer's file goes through here. The unnamed file is made beside the
// name the picture would take now, and a folder that takes no file is
// reported under that name; a picture that cannot be written whole goes with
// its file when it closes.
template <typename Claim>
std::string SaveInto(const Bitmap24& picture, const PictureFormatInfo& info, const std::string& firstName,
                     WorkCrew* crew, Claim claim) {
  OutputFile file = OutputFile::CreateUnnamed(firstName);
  info.write(picture, file, crew);
  return claim(file, firstName);
}
}  // namespace

std::string SaveNumberedPicture(const Bitmap24& picture, const std::string& folder, const std::string& prefix,
                                PictureFormat format, WorkCrew* crew) {
  const PictureFormatInfo& info = FormatInfo(format);
  return SaveInto(picture, info, FirstSerialFileName(folder, prefix, info.extension), crew,
                  [&](OutputFile& file, const std::string& name) {
                    return ClaimSerialFile(file, name, folder, prefix, info.extension);
                  });
}

std::string SaveDateTimePicture(const Bitmap24& picture, const std::string& folder, const std::string& prefix,
                                PictureFormat format, const LocalTime& time, WorkCrew* crew) {
  const PictureFormatInfo& info = FormatInfo(format);
  return SaveInto(picture, info, FirstDateTimeFileName(folder, prefix, info.extension, time), crew,
                  [&](OutputFile& file, const std::string&) {
                    return ClaimDateTimeFile(file, folder, prefix, info.extension, time);
                  });
}
