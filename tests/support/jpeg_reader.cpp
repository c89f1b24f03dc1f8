#include "tests/support/jpeg_reader.h"

#include <csetjmp>
#include <cstdio>
#include <cstring>
#include <stdexcept>

#include "pictures/libjpeg.h"

std::vector<JpegSegment> ReadSegmentsUpToScan(const std::vector<uint8_t>& jpeg) {
  std::vector<JpegSegment> segments;
  size_t at = 0;
  while (at + 2 <= jpeg.size()) {
    if (jpeg[at] != 0xFF) throw std::runtime_error("marker expected at " + std::to_string(at));
    JpegSegment segment{jpeg[at + 1], {}, 0};
    at += 2;
    if (segment.marker != 0xD8) {
      if (at + 2 > jpeg.size()) throw std::runtime_error("truncated length");
      segment.length = static_cast<uint16_t>(jpeg[at] << 8 | jpeg[at + 1]);
      if (segment.length < 2 || at + segment.length > jpeg.size()) throw std::runtime_error("bad length");
      segment.payload.assign(jpeg.begin() + at + 2, jpeg.begin() + at + segment.length);
      at += segment.length;
    }
    segments.push_back(segment);
    if (segment.marker == 0xDA) break;
  }
  return segments;
}

namespace {
struct Errors {
  jpeg_error_mgr pub;
  std::jmp_buf jump;
};

void Fail(j_common_ptr cinfo) {
  std::longjmp(reinterpret_cast<Errors*>(cinfo->err)->jump, 1);
}

bool Decode(jpeg_decompress_struct* cinfo, Errors* errors, const std::vector<uint8_t>* jpeg,
            DecodedPicture* picture) {
  if (setjmp(errors->jump)) return false;
  jpeg_create_decompress(cinfo);
  jpeg_mem_src(cinfo, const_cast<unsigned char*>(jpeg->data()), static_cast<unsigned long>(jpeg->size()));
  jpeg_read_header(cinfo, TRUE);
  cinfo->out_color_space = JCS_RGB;
  jpeg_start_decompress(cinfo);
  picture->width = static_cast<int>(cinfo->output_width);
  picture->height = static_cast<int>(cinfo->output_height);
  picture->rgb.resize(static_cast<size_t>(picture->width) * picture->height * 3);
  while (cinfo->output_scanline < cinfo->output_height) {
    JSAMPROW row = &picture->rgb[static_cast<size_t>(cinfo->output_scanline) * picture->width * 3];
    jpeg_read_scanlines(cinfo, &row, 1);
  }
  jpeg_finish_decompress(cinfo);
  return true;
}
}  // namespace

DecodedPicture DecodeJpeg(const std::vector<uint8_t>& jpeg) {
  DecodedPicture picture;
  Errors errors;
  jpeg_decompress_struct cinfo;
  std::memset(&cinfo, 0, sizeof cinfo);
  cinfo.err = jpeg_std_error(&errors.pub);
  errors.pub.error_exit = Fail;
  bool ok = Decode(&cinfo, &errors, &jpeg, &picture);
  jpeg_destroy_decompress(&cinfo);
  if (!ok) throw std::runtime_error("libjpeg cannot decode the file");
  return picture;
}
