#include "winui/layout.h"

#include "base/checked_math.h"

namespace {
constexpr int kDesignedPixelsPerInch = 96;
constexpr int kDesignedTextHeight = 12;

int MulDivDown(int value, int numerator, int denominator) {
  long long product = static_cast<long long>(value) * numerator;
  long long result = product / denominator;
  if (result > 0x7FFFFFFF || result < -0x7FFFFFFFLL - 1) checked::Overflow();
  return static_cast<int>(result);
}
}  // namespace

int ScaleFontHeight(int designedHeight, int pixelsPerInch) {
  if (pixelsPerInch == kDesignedPixelsPerInch || pixelsPerInch <= 0) return designedHeight;
  return MulDivDown(designedHeight, pixelsPerInch, kDesignedPixelsPerInch);
}

int ScaleLength(int designed, int textHeight) {
  if (textHeight == kDesignedTextHeight || textHeight <= 0) return designed;
  return MulDivDown(designed, textHeight, kDesignedTextHeight);
}

Bounds ScaleBounds(const Bounds& designed, int textHeight) {
  return {ScaleLength(designed.left, textHeight), ScaleLength(designed.top, textHeight),
          ScaleLength(designed.width, textHeight), ScaleLength(designed.height, textHeight)};
}

Bounds RadioItemBounds(int groupWidth, int groupHeight, int count, int textHeight, int index) {
  int room = groupHeight - textHeight - 5;
  int itemHeight = room / count;
  int top = (room % count) / 2 + textHeight + 1 + index * itemHeight;
  return {8, top, groupWidth - 10, itemHeight};
}
