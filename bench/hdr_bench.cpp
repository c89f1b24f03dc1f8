// What mapping an HDR desktop's frame to the 8-bit picture costs beside a plain
// copy of the same bytes, in the same run: a 3840x2160 frame of half floats, its
// table built anew each round as each capture builds one. The frame holds
// standard content with some highlights above white, black and a few values
// below zero, as a desktop with an HDR video on it does. The plain loop, which a
// processor without SSE2 takes, is timed beside it.
//   hdr_bench [ROUNDS]
#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "hdr/hdr_to_sdr.h"
#include "pictures/bitmap24.h"

namespace {

constexpr int32_t kWidth = 3840, kHeight = 2160;
constexpr uint32_t kLevel = 2500;  // 200 nits, a common SDR white level

// value -> its half's bits (round to nearest), for the values the frame holds.
uint16_t HalfBits(float value) {
  if (value == 0) return 0;
  const uint16_t sign = value < 0 ? 0x8000 : 0;
  int exponent;
  const float fraction = std::frexp(std::fabs(value), &exponent);  // in [0.5, 1)
  if (exponent < -13) return sign;                                 // too small to matter here
  const int steps = static_cast<int>(std::lround(fraction * 2048));
  return static_cast<uint16_t>(sign | (((exponent + 14) << 10) + steps - 1024));
}

double Milliseconds(std::chrono::steady_clock::time_point start) {
  return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

double Median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  const size_t middle = values.size() / 2;
  return values.size() % 2 ? values[middle] : (values[middle - 1] + values[middle]) / 2;
}

}  // namespace

int main(int argc, char** argv) {
  const int rounds = argc > 1 ? std::atoi(argv[1]) : 15;
  if (rounds < 1) {
    std::fprintf(stderr, "usage: hdr_bench [ROUNDS]\n");
    return 2;
  }
  const size_t pitch = size_t{8} * kWidth;
  std::vector<uint8_t> frame(pitch * kHeight), copy(frame.size());
  uint32_t seed = 12345;
  const float white = kLevel / 1000.0f;
  for (size_t at = 0; at < frame.size(); at += 2) {
    seed = seed * 1664525u + 1013904223u;
    const uint32_t draw = seed >> 8;
    float value = (draw % 1000) / 1000.0f * white;                       // standard content
    if (draw % 16 == 0) value = white * (1 + (draw % 97) / 10.0f);       // highlights
    if (draw % 64 == 1) value = -(draw % 7) / 100.0f;                    // out of gamut
    const uint16_t half = (at / 2) % 4 == 3 ? 0x3C00 : HalfBits(value);  // alpha 1
    frame[at] = static_cast<uint8_t>(half & 0xFF);
    frame[at + 1] = static_cast<uint8_t>(half >> 8);
  }
  std::memset(copy.data(), 0, copy.size());
  Bitmap24 picture(kWidth, kHeight);
  const HalfFloatFrame source = {frame.data(), pitch, kWidth, kHeight};

  std::vector<double> copies, maps, tables, plains;
  unsigned checksum = 0;
  for (int round = 0; round < rounds; ++round) {
    auto start = std::chrono::steady_clock::now();
    std::memcpy(copy.data(), frame.data(), frame.size());
    copies.push_back(Milliseconds(start));
    checksum += copy[static_cast<size_t>(round) * 4099 % copy.size()];

    start = std::chrono::steady_clock::now();
    const HdrToSdr map(kLevel + static_cast<uint32_t>(round));  // a table of its own each round
    tables.push_back(Milliseconds(start));
    map.MapInto(source, {0, 0, kWidth, kHeight}, picture, 0, 0);
    maps.push_back(Milliseconds(start));
    checksum += picture.Storage()[static_cast<size_t>(round) * 4099 % picture.StorageSize()];

    start = std::chrono::steady_clock::now();  // the loop for any processor, to compare
    HdrToSdr(kLevel + static_cast<uint32_t>(round), HdrLoop::kPlain)
        .MapInto(source, {0, 0, kWidth, kHeight}, picture, 0, 0);
    plains.push_back(Milliseconds(start));
    checksum += picture.Storage()[static_cast<size_t>(round) * 4099 % picture.StorageSize()];
  }

  const double copyMin = *std::min_element(copies.begin(), copies.end()), copyMedian = Median(copies);
  const double mapMin = *std::min_element(maps.begin(), maps.end()), mapMedian = Median(maps);
  std::printf("%dx%d half-float frame (%.1f MB) to an 8-bit picture, %d rounds, min / median\n", kWidth,
              kHeight, frame.size() / 1e6, rounds);
  std::printf("  plain copy (memcpy)      %7.2f / %7.2f ms\n", copyMin, copyMedian);
  std::printf("  mapping, table included  %7.2f / %7.2f ms   (%s loop)\n", mapMin, mapMedian,
              HdrToSdr(kLevel).LoopName());
  std::printf("    of which the table     %7.2f / %7.2f ms\n",
              *std::min_element(tables.begin(), tables.end()), Median(tables));
  std::printf("  ratio (goal <= 4)        %7.2f / %7.2f   %s\n", mapMin / copyMin, mapMedian / copyMedian,
              mapMedian / copyMedian <= 4 ? "met" : "NOT MET");
  const double plainMin = *std::min_element(plains.begin(), plains.end());
  std::printf("  the plain loop's mapping %7.2f / %7.2f ms   ratio %.2f / %.2f\n", plainMin, Median(plains),
              plainMin / copyMin, Median(plains) / copyMedian);
  std::printf("  (checksum %u)\n", checksum);
  return 0;
}
