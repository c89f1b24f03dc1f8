#pragma once
// A 24-bit picture laid out exactly as the pixel array of a bottom-up BMP file:
// rows bottom-up, pixels blue-green-red, each row padded with zeros to Stride().
#include <cstddef>
#include <cstdint>
#include <memory>

class Bitmap24 {
 public:
  // A white picture on the heap. Raises EIntOverflow when the size cannot be held.
  Bitmap24(int32_t width, int32_t height);
  virtual ~Bitmap24() = default;
  Bitmap24(const Bitmap24&) = delete;
  Bitmap24& operator=(const Bitmap24&) = delete;

  static size_t StrideFor(int32_t width);
  static size_t StorageSizeFor(int32_t width, int32_t height);

  int32_t Width() const { return width_; }
  int32_t Height() const { return height_; }
  size_t Stride() const { return stride_; }
  size_t StorageSize() const { return stride_ * static_cast<size_t>(height_); }
  bool Empty() const { return width_ == 0 || height_ == 0; }

  // Row 0 of storage is the bottom row of the picture. Null for an empty picture.
  uint8_t* Storage() { return storage_; }
  const uint8_t* Storage() const { return storage_; }
  const uint8_t* StorageRow(int32_t row) const { return storage_ + stride_ * static_cast<size_t>(row); }
  uint8_t* StorageRow(int32_t row) { return storage_ + stride_ * static_cast<size_t>(row); }

  // Top-down access, as a person reads the picture.
  uint8_t* Pixel(int32_t x, int32_t yFromTop);

 protected:
  // For pictures whose pixels live elsewhere (a DIB section): storage must hold
  // StorageSizeFor(width, height) bytes and outlive this object.
  Bitmap24(int32_t width, int32_t height, uint8_t* storage);
  void PaintWhite();

 private:
  int32_t width_;
  int32_t height_;
  size_t stride_;
  std::unique_ptr<uint8_t[]> owned_;
  uint8_t* storage_ = nullptr;
};
