#pragma once
// Each writer into a new file of the given name (one of that name is replaced),
// for the tests that read its bytes back: the program itself writes only into
// the unnamed files that SaveNumberedPicture and SaveDateTimePicture name.
#include <string>

#include "pictures/bmp_writer.h"
#include "pictures/files.h"
#include "pictures/jpeg_writer.h"
#include "pictures/png_writer.h"
#include "pictures/webp_writer.h"

inline void WriteBmpFile(const Bitmap24& image, const std::string& fileName) {
  OutputFile file = OutputFile::Create(fileName);
  WriteBmpFile(image, file);
}

inline void WriteJpegFile(const Bitmap24& image, const std::string& fileName, int quality) {
  OutputFile file = OutputFile::Create(fileName);
  WriteJpegFile(image, file, quality);
}

inline void WritePngFile(const Bitmap24& image, const std::string& fileName) {
  OutputFile file = OutputFile::Create(fileName);
  WritePngFile(image, file);
}

inline void WriteWebPFile(const Bitmap24& image, const std::string& fileName) {
  OutputFile file = OutputFile::Create(fileName);
  WriteWebPFile(image, file);
}
