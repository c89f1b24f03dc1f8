#pragma once
// libjpeg's headers, with what jpeglib.h uses but does not include itself.
#include <jerror.h>
#include <jpeglib.h>

#include <cstddef>
#include <cstdio>
