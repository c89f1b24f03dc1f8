#include "tests/app/installation.h"

#include <gtest/gtest.h>
#include <windows.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <stdexcept>

#include "base/handles_win32.h"
#include "base/text.h"
#include "base/wide_path_win32.h"
#include "tests/support/jpeg_reader.h"
#include "tests/support/png_reader.h"
#include "tests/support/webp_reader.h"

bool IsPicture(const std::string& name) {
  for (Format format : {Format::Jpeg, Format::Bmp, Format::Png, Format::WebP}) {
    const size_t length = std::strlen(Extension(format));
    if (name.size() > length && name.compare(name.size() - length, length, Extension(format)) == 0)
      return true;
  }
  return false;
}

const char* NameOf(Format format) {
  static const char* const names[] = {"Jpeg", "Bmp", "Png", "WebP"};
  return names[static_cast<int>(format)];
}

void PrintTo(Format format, std::ostream* out) {
  *out << NameOf(format);
}

const char* Extension(Format format) {
  static const char* const extensions[] = {".jpg", ".bmp", ".png", ".webp"};
  return extensions[static_cast<int>(format)];
}

Installation::Installation(Format format, const std::string& outputDir, bool captureScreen,
                           const std::string& folderName, const std::string& prefix)
    : home_(folderName.empty() ? dir_.Path() : dir_ / folderName + "\\"),
      output_(outputDir.empty() ? home_ + "shots\\" : outputDir) {
  if (!folderName.empty()) MakeDirectory(home_);
  std::string built = WinePathOf(QV_QUARVELIN_EXE);
  if (!CopyFileW(Utf8ToWide(built).c_str(), WidePath(Exe()).c_str(), FALSE))
    throw std::runtime_error("cannot copy " + built);
  if (outputDir.empty()) MakeDirectory(output_);
  std::string ini = "[Quarvelin]\r\nCaptureScreen=" + std::string(captureScreen ? "1" : "0") +
                    "\r\nSaveBMPFormat=" + std::string(format == Format::Bmp ? "1" : "0") +
                    "\r\nPrefix=" + prefix + "\r\nPath=" + output_ + "\r\n" +
                    (format == Format::Png    ? "SavePNGFormat=1\r\n"
                     : format == Format::WebP ? "SavePNGFormat=1\r\nSaveWebPFormat=1\r\n"
                                              : "");
  WriteBytes(home_ + "quarvelin.ini", std::vector<uint8_t>(ini.begin(), ini.end()));
}

void Installation::AppendSettings(const std::string& lines) const {
  std::vector<uint8_t> ini = ReadBytes(home_ + "quarvelin.ini");
  ini.insert(ini.end(), lines.begin(), lines.end());
  WriteBytes(home_ + "quarvelin.ini", ini);
}

ChildProcess Installation::Start(const std::string& arguments) const {
  std::string commandLine = "\"" + Exe() + "\"" + (arguments.empty() ? "" : " " + arguments);
  return ChildProcess::StartSuspended(Utf8ToWide(commandLine));
}

std::vector<std::string> Installation::Pictures() const {
  std::vector<std::string> names;
  WIN32_FIND_DATAW entry;
  HANDLE find = FindFirstFileW(WidePath(output_ + "*.*").c_str(), &entry);
  if (find == INVALID_HANDLE_VALUE) return names;
  UniqueFind owned(find);
  do {
    std::string name = WideToUtf8(entry.cFileName);
    if (IsPicture(name)) names.push_back(name);
  } while (FindNextFileW(find, &entry));
  std::sort(names.begin(), names.end());
  return names;
}

std::string Describe(const std::vector<SeenWindow>& windows) {
  std::string text;
  for (const SeenWindow& w : windows)
    text += " [" + WideToUtf8(w.className) + " \"" + WideToUtf8(w.caption) + "\"]";
  return text.empty() ? " none" : text;
}

PicturePixels PicturePixelsOf(const std::string& path, Format format) {
  try {
    return format == Format::Bmp    ? ReadBmp(ReadBytes(path))
           : format == Format::Png  ? PixelsOf(DecodePngFile(path))
           : format == Format::WebP ? PixelsOf(DecodeWebPFile(path))
                                    : PixelsOf(DecodeJpeg(ReadBytes(path)));
  } catch (const std::exception& error) {
    ADD_FAILURE() << path << ": " << error.what();
    return PicturePixels();
  }
}
