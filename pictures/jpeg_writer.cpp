#include "pictures/jpeg_writer.h"

#include <algorithm>
#include <csetjmp>
#include <cstdio>
#include <cstring>

#include "base/checked_math.h"
#include "base/errors.h"
#include "base/messages.h"
#include "pictures/jpeg_error.h"
#include "pictures/libjpeg.h"

namespace {

// libjpeg reports fatal errors through error_exit, which must not return. It
// longjmps back to RunCompressor; no C++ object lives in the frames it crosses.
struct ErrorManager {
  jpeg_error_mgr pub;
  std::jmp_buf jump;
};

// Our own memory destination: jpeg_mem_dest loses track of its buffer when an
// error follows a growth, and cannot tell a failed growth from other shortages.
// Its buffer grows in place, so the picture and the stream are all the memory a
// capture needs, and nothing is copied.
struct MemoryDestination {
  jpeg_destination_mgr pub;
  ReservedBuffer buffer;
  size_t capacity = 0;
  size_t used = 0;
  bool growthFailed = false;
};

void OnFatalError(j_common_ptr cinfo) {
  std::longjmp(reinterpret_cast<ErrorManager*>(cinfo->err)->jump, 1);
}

void IgnoreMessage(j_common_ptr, int) {}
void IgnoreOutput(j_common_ptr) {}

MemoryDestination* Destination(j_compress_ptr cinfo) {
  return reinterpret_cast<MemoryDestination*>(cinfo->dest);
}

void InitDestination(j_compress_ptr cinfo) {
  MemoryDestination* dest = Destination(cinfo);
  dest->pub.next_output_byte = dest->buffer.Data();
  dest->pub.free_in_buffer = dest->capacity;
}

// By a quarter, at least 256 KiB: little memory taken beyond what the stream
// uses, and few calls to the system.
bool Grow(MemoryDestination* dest) noexcept {
  const size_t step = std::max<size_t>(dest->capacity / 4, 256 * 1024);
  const size_t capacity = std::min(dest->capacity + step, dest->buffer.MaxSize());
  if (capacity <= dest->capacity || !dest->buffer.Grow(capacity)) return false;
  dest->pub.next_output_byte = dest->buffer.Data() + dest->capacity;
  dest->pub.free_in_buffer = capacity - dest->capacity;
  dest->capacity = capacity;
  return true;
}

// The largest stream libjpeg-turbo makes of a picture at 4:2:0, whatever the
// quality: three bytes for each pixel of the picture padded to whole 16 x 16
// blocks, and room for the headers.
size_t LargestStream(const Bitmap24& image) {
  const size_t width = (static_cast<size_t>(image.Width()) + 15) / 16 * 16;
  const size_t height = (static_cast<size_t>(image.Height()) + 15) / 16 * 16;
  return checked::Add(checked::Mul(checked::Mul(width, height), size_t{3}), size_t{65536});
}

boolean EmptyOutputBuffer(j_compress_ptr cinfo) {
  MemoryDestination* dest = Destination(cinfo);
  if (!Grow(dest)) {
    dest->growthFailed = true;
    ERREXIT1(cinfo, JERR_OUT_OF_MEMORY, 10);
  }
  return TRUE;
}

void TermDestination(j_compress_ptr cinfo) {
  MemoryDestination* dest = Destination(cinfo);
  dest->used = dest->capacity - dest->pub.free_in_buffer;
}

// Returns false after a fatal libjpeg error; only plain data lives here.
bool RunCompressor(jpeg_compress_struct* cinfo, ErrorManager* errors, MemoryDestination* dest,
                   const Bitmap24& image, int quality) {
  if (setjmp(errors->jump)) return false;
  jpeg_create_compress(cinfo);
  cinfo->dest = &dest->pub;
  cinfo->image_width = static_cast<JDIMENSION>(image.Width());
  cinfo->image_height = static_cast<JDIMENSION>(image.Height());
  cinfo->input_components = 3;
  // The stored blue-green-red rows go in as they are.
  cinfo->in_color_space = JCS_EXT_BGR;
  jpeg_set_defaults(cinfo);
  jpeg_set_quality(cinfo, quality, TRUE);
  jpeg_start_compress(cinfo, TRUE);
  // Top row of the picture first: storage is bottom-up.
  for (int32_t row = image.Height() - 1; row >= 0; --row) {
    JSAMPROW line = const_cast<JSAMPROW>(image.StorageRow(row));
    jpeg_write_scanlines(cinfo, &line, 1);
  }
  jpeg_finish_compress(cinfo);
  return true;
}

class CompressorGuard {
 public:
  explicit CompressorGuard(jpeg_compress_struct* cinfo) : cinfo_(cinfo) {}
  ~CompressorGuard() { jpeg_destroy_compress(cinfo_); }
  CompressorGuard(const CompressorGuard&) = delete;
  CompressorGuard& operator=(const CompressorGuard&) = delete;

 private:
  jpeg_compress_struct* cinfo_;
};

}  // namespace

JpegStream EncodeJpeg(const Bitmap24& image, int quality) {
  return EncodeJpeg(image, quality, 256 * 1024);
}

JpegStream EncodeJpeg(const Bitmap24& image, int quality, size_t initialCapacity) {
  JpegStream stream;
  if (image.Empty()) return stream;

  MemoryDestination dest;
  dest.buffer = ReservedBuffer(LargestStream(image));
  dest.capacity = std::min(std::max<size_t>(initialCapacity, 1), dest.buffer.MaxSize());
  if (!dest.buffer.Grow(dest.capacity)) throw EOutOfMemory(messages::kOutOfMemory);
  dest.pub.init_destination = InitDestination;
  dest.pub.empty_output_buffer = EmptyOutputBuffer;
  dest.pub.term_destination = TermDestination;

  ErrorManager errors;
  jpeg_compress_struct cinfo;
  std::memset(&cinfo, 0, sizeof cinfo);
  cinfo.err = jpeg_std_error(&errors.pub);
  errors.pub.error_exit = OnFatalError;
  errors.pub.emit_message = IgnoreMessage;
  errors.pub.output_message = IgnoreOutput;

  bool finished;
  {
    CompressorGuard guard(&cinfo);
    finished = RunCompressor(&cinfo, &errors, &dest, image, quality);
  }
  if (!finished) {
    int code = errors.pub.msg_code;
    if (dest.growthFailed) throw EStreamError(messages::kStreamGrowFailed);
    if (code == JERR_OUT_OF_MEMORY) throw EOutOfMemory(messages::kOutOfMemory);
    throw EJPEG(messages::Format(messages::kJpegError, std::to_string(code)), code);
  }
  stream.buffer = std::move(dest.buffer);
  stream.size = dest.used;
  return stream;
}

void WriteJpegFile(const Bitmap24& image, OutputFile& file, int quality) {
  JpegStream stream = EncodeJpeg(image, quality);
  if (stream.size > 0) file.Write(stream.Data(), stream.size);
}
