#pragma once
// What the benchmarks over picture files share: the pictures as binary PPM
// files, the files they write, and the clock.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "pictures/bitmap24.h"

namespace bench_files {

struct FileClose {
  void operator()(FILE* file) const { std::fclose(file); }
};
using OpenFile = std::unique_ptr<FILE, FileClose>;

// Says why the run cannot go on, and ends it with exit status 1.
[[noreturn]] inline void Fail(const char* program, const std::string& why) {
  std::fprintf(stderr, "%s: %s\n", program, why.c_str());
  std::exit(1);
}

// A binary PPM (P6, 8 bits) into a picture; nullptr when the file is no such picture.
inline std::unique_ptr<Bitmap24> LoadPpm(const std::string& path) {
  OpenFile file(std::fopen(path.c_str(), "rb"));
  int width = 0, height = 0, maximum = 0;
  if (!file || std::fscanf(file.get(), "P6 %d %d %d", &width, &height, &maximum) != 3 || maximum != 255 ||
      std::fgetc(file.get()) == EOF)
    return nullptr;
  auto image = std::make_unique<Bitmap24>(width, height);
  std::vector<uint8_t> rgb(static_cast<size_t>(width) * 3);
  for (int y = 0; y < height; ++y) {
    if (std::fread(rgb.data(), 1, rgb.size(), file.get()) != rgb.size()) return nullptr;
    uint8_t* bgr = image->Pixel(0, y);
    for (size_t i = 0; i < rgb.size(); i += 3) {
      bgr[i] = rgb[i + 2];
      bgr[i + 1] = rgb[i + 1];
      bgr[i + 2] = rgb[i];
    }
  }
  return image;
}

inline double Milliseconds(const std::function<void()>& work) {
  const auto start = std::chrono::steady_clock::now();
  work();
  return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

inline double Median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v[v.size() / 2];
}

// -1 when the file cannot be read.
inline long FileSize(const std::string& path) {
  OpenFile file(std::fopen(path.c_str(), "rb"));
  if (!file || std::fseek(file.get(), 0, SEEK_END) != 0) return -1;
  return std::ftell(file.get());
}

}  // namespace bench_files
