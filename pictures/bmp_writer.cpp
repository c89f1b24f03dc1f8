#include "pictures/bmp_writer.h"

#include <cstdint>

namespace {
void Put16(uint8_t* at, uint32_t value) {
  at[0] = static_cast<uint8_t>(value);
  at[1] = static_cast<uint8_t>(value >> 8);
}

void Put32(uint8_t* at, uint32_t value) {
  Put16(at, value & 0xFFFF);
  Put16(at + 2, value >> 16);
}
}  // namespace

void PutBmpInfoHeader(const Bitmap24& image, uint8_t* header) {
  // StorageSizeFor has already refused pictures whose length does not fit 32 bits.
  const uint32_t storage = static_cast<uint32_t>(image.StorageSize());
  for (size_t i = 0; i < kBmpInfoHeaderSize; ++i) header[i] = 0;
  Put32(header + 0, static_cast<uint32_t>(kBmpInfoHeaderSize));  // biSize
  Put32(header + 4, static_cast<uint32_t>(image.Width()));
  Put32(header + 8, static_cast<uint32_t>(image.Height()));  // positive: bottom-up
  Put16(header + 12, 1);                                     // biPlanes
  Put16(header + 14, 24);                                    // biBitCount
  Put32(header + 20, storage);                               // biSizeImage
}

void WriteBmpFile(const Bitmap24& image, OutputFile& file) {
  if (image.Empty()) return;
  // StorageSizeFor has already refused pictures whose length does not fit 32 bits.
  const uint32_t storage = static_cast<uint32_t>(image.StorageSize());

  uint8_t fileHeader[14] = {'B', 'M'};
  Put32(fileHeader + 2, 54 + storage);  // bfSize
  Put32(fileHeader + 10, 54);           // bfOffBits

  uint8_t infoHeader[kBmpInfoHeaderSize];
  PutBmpInfoHeader(image, infoHeader);

  file.Write(fileHeader, sizeof fileHeader);
  file.Write(infoHeader, sizeof infoHeader);
  file.Write(image.Storage(), storage);
}
