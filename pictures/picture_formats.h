#pragma once
// The formats a picture is saved in, each with the extension its files are
// named with and the writer that fills such a file: a new format is a row of
// the table behind FormatInfo, and every way of naming files takes the
// extension from there.
#include <cstdint>
#include <memory>
#include <string>

#include "pictures/bitmap24.h"
#include "pictures/date_time_names.h"
#include "pictures/files.h"
#include "pictures/ordered_work.h"

enum class PictureFormat { Jpeg, Bmp, Png, WebP };

struct PictureFormatInfo {
  PictureFormat format;
  const char* extension;  // with its dot
  // crew: threads made for this picture beforehand (MakeWriterCrew), or none.
  void (*write)(const Bitmap24& picture, OutputFile& file, WorkCrew* crew);
  // What the writer makes from the picture's size alone, before the picture
  // is had; null for a writer that makes nothing ahead.
  std::unique_ptr<WorkCrew> (*makeCrew)(int32_t width, int32_t height);
};

const PictureFormatInfo& FormatInfo(PictureFormat format);

// The threads the format's writer takes for a picture of this size, made now
// so that the writer need not make them (the PNG writer's, while the screen is
// copied); none for the formats written on the calling thread.
std::unique_ptr<WorkCrew> MakeWriterCrew(PictureFormat format, int32_t width, int32_t height);

// Saves the picture as folder + prefix + the first free number from 000 to 999
// + the format's extension, claimed as ClaimSerialFile claims it; returns the
// path. The picture is written into an unnamed file and named only once it is
// whole: a write that fails, or a process that ends, part-way leaves no file
// (no cut-short picture passes for one, and its number stays free). Raises the
// write's error, or the naming's. crew: MakeWriterCrew's for the picture, if
// one was made.
std::string SaveNumberedPicture(const Bitmap24& picture, const std::string& folder, const std::string& prefix,
                                PictureFormat format, WorkCrew* crew = nullptr);

// Saves the picture as folder + prefix + the date and time + the format's
// extension, with _2, _3 ... before the extension for a capture in a second
// that has one already, claimed as ClaimDateTimeFile claims it; returns the
// path. Written into an unnamed file first, as above.
std::string SaveDateTimePicture(const Bitmap24& picture, const std::string& folder, const std::string& prefix,
                                PictureFormat format, const LocalTime& time, WorkCrew* crew = nullptr);
