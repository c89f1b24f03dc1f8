#pragma once
// libjpeg's headers, with what jpeglib.h uses but does not include itself.
#include <cstddef>
#include <cstdio>

// After the two above.
#include <jerror.h>
#include <jpeglib.h>
