#pragma once
// A copy of the built quarvelin.exe in a scratch folder, with a settings file of
// the test's, and the pictures it writes read back.
#include <windows.h>

#include <ostream>
#include <string>
#include <vector>

#include "base/handles_win32.h"
#include "tests/app/process_child.h"
#include "tests/app/process_windows.h"
#include "tests/support/picture_pixels.h"
#include "tests/support/test_files.h"

enum class Format { Jpeg, Bmp, Png, WebP };

const char* NameOf(Format format);
void PrintTo(Format format, std::ostream* out);
const char* Extension(Format format);
// Whether the file name ends in a picture's extension.
bool IsPicture(const std::string& name);

struct FindCloseRelease {
  void operator()(HANDLE find) const { FindClose(find); }
};
using UniqueFind = UniqueHandle<HANDLE, FindCloseRelease>;

// A copy of the program with its own settings file (saved as UTF-8, as a text
// editor saves it), writing into shots\ beside it or into outputDir. The program
// lives in the scratch folder, or in a folder of that name inside it.
class Installation {
 public:
  explicit Installation(Format format, const std::string& outputDir = std::string(),
                        bool captureScreen = true, const std::string& folderName = std::string(),
                        const std::string& prefix = "Screen");

  std::string Exe() const { return home_ + "quarvelin.exe"; }
  // More lines at the end of the settings file, each ending in CR LF.
  void AppendSettings(const std::string& lines) const;
  void AddSettings(const std::string& lines) const { AppendSettings(lines); }
  const std::string& Output() const { return output_; }

  // Started suspended, with these arguments after the program's quoted path.
  ChildProcess Start(const std::string& arguments) const;

  // The names of the pictures in the output directory, in order.
  std::vector<std::string> Pictures() const;

 private:
  TempDir dir_;
  std::string home_;
  std::string output_;
};

// The windows a run showed, for a failure's message.
std::string Describe(const std::vector<SeenWindow>& windows);

// The picture in a file of the format, read back; a failure when it cannot be.
PicturePixels PicturePixelsOf(const std::string& path, Format format);
