#include "pictures/webp_writer.h"

#include <webp/encode.h>

#include <exception>

#include "base/messages.h"

namespace {

class PictureGuard {
 public:
  explicit PictureGuard(WebPPicture* picture) : picture_(picture) {}
  ~PictureGuard() { WebPPictureFree(picture_); }
  PictureGuard(const PictureGuard&) = delete;
  PictureGuard& operator=(const PictureGuard&) = delete;

 private:
  WebPPicture* picture_;
};

// Where the encoder's pieces go: no exception may cross libwebp, so a failed
// write is kept here and raised once the encoder has returned.
struct FileSink {
  OutputFile* file;
  std::exception_ptr failure;
};

int WriteToFile(const uint8_t* data, size_t size, const WebPPicture* picture) {
  FileSink* sink = static_cast<FileSink*>(picture->custom_ptr);
  try {
    if (size > 0) sink->file->Write(data, size);
    return 1;
  } catch (...) {
    sink->failure = std::current_exception();
    return 0;
  }
}

[[noreturn]] void ThrowEncoderError(int code) {
  if (code == VP8_ENC_ERROR_OUT_OF_MEMORY || code == VP8_ENC_ERROR_BITSTREAM_OUT_OF_MEMORY)
    throw EOutOfMemory(messages::kOutOfMemory);
  throw EWebP(messages::Format(messages::kWebPError, std::to_string(code)));
}

}  // namespace

void WriteWebPFile(const Bitmap24& image, OutputFile& file) {
  WriteWebPFile(image, file, WebPWriteOptions());
}

void WriteWebPFile(const Bitmap24& image, OutputFile& file, const WebPWriteOptions& options) {
  if (image.Empty()) return;
  if (image.Width() > kWebPMaxDimension || image.Height() > kWebPMaxDimension)
    throw EWebPTooLarge(messages::Format(messages::kWebPTooLarge, std::to_string(image.Width()),
                                         std::to_string(image.Height())));

  WebPConfig config;
  if (!WebPConfigInit(&config) || !WebPConfigLosslessPreset(&config, options.level))
    ThrowEncoderError(VP8_ENC_ERROR_INVALID_CONFIGURATION);
  config.thread_level = options.threads ? 1 : 0;

  WebPPicture picture;
  if (!WebPPictureInit(&picture)) ThrowEncoderError(VP8_ENC_ERROR_INVALID_CONFIGURATION);
  PictureGuard guard(&picture);
  picture.use_argb = 1;
  picture.width = image.Width();
  picture.height = image.Height();
  // The top row of the picture first: storage is bottom-up, so the encoder
  // walks it from the last stored row back. A stride this far from 16383
  // pixels' worth always fits an int.
  const int stride = static_cast<int>(image.Stride());
  if (!WebPPictureImportBGR(&picture, image.StorageRow(image.Height() - 1), -stride))
    throw EOutOfMemory(messages::kOutOfMemory);

  FileSink sink{&file, nullptr};
  picture.writer = WriteToFile;
  picture.custom_ptr = &sink;
  const int encoded = WebPEncode(&config, &picture);
  if (sink.failure) std::rethrow_exception(sink.failure);
  if (!encoded) ThrowEncoderError(picture.error_code);
}
