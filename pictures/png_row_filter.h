#pragma once
// The filter before compression of one row of a PNG picture.
#include <cstddef>
#include <cstdint>

// The bytes a row of `width` pixels takes filtered: the filter type, then
// red-green-blue for each pixel.
size_t FilteredRowBytes(int32_t width);

// One row as PNG stores it, from blue-green-red pixels: each byte less the
// same channel of the pixel to its left (Sub), of the pixel above (Up), or of
// the Paeth predictor of left, above and above-left, whichever leaves the
// smallest differences (the first of them on a tie). Sub suits runs and
// gradients along a row, Up repeats of the row above (windows, columns of
// text, a flat screen, where it leaves rows of zeros), Paeth edges and
// smoothed text; on screen pictures these three compress as well as trying
// all five, at little more cost than two.
// above is null for the top row. scratch holds FilteredRowBytes(width) bytes.
void FilterPngRow(const uint8_t* bgr, const uint8_t* above, int32_t width, uint8_t* out, uint8_t* scratch);
