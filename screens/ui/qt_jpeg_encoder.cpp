/*
 * Turns a screen picture into JPEG bytes by way of the shared picture file, and returns an empty
 * vector when there is nothing to encode or nothing came out.
 */
#include "screens/ui/qt_jpeg_encoder.h"

#include <QImage>

#include <mutex>

#include "platform/qt/jpeg_picture.h"

namespace {

// The buffer of Image_ToJpegBytes ends with two zero bytes after the file's bytes.
constexpr int kJpegBuffer_TrailingZeros = 2;

std::mutex& PictureFileMutex() {
  static std::mutex mu;
  return mu;
}

}  // namespace

std::vector<std::uint8_t> QtScreenJpeg_Encoder::EncodeJpeg(const ScreenPicture& picture) {
  if (!picture.IsValid()) return {};
  // The image uses the picture's own bytes without copying them, so the picture must outlive it.
  // The line length is passed because QImage otherwise expects lines padded to 4 bytes: at width 5
  // that is 16 instead of 15.
  const QImage image(picture.rgb.data(), picture.width, picture.height,
                     static_cast<qsizetype>(picture.width) * kScreenPicture_BytesPerPixel,
                     QImage::Format_RGB888);
  ByteBuffer buffer;
  {
    std::lock_guard lock(PictureFileMutex());
    Image_ToJpegBytes(buffer, image);
  }
  // This check also keeps the subtraction below from wrapping around; a buffer of 1002 bytes
  // yields 1000.
  if (buffer.size() <= kJpegBuffer_TrailingZeros) return {};
  const auto* bytes = reinterpret_cast<const std::uint8_t*>(buffer.data());
  return std::vector<std::uint8_t>(bytes, bytes + buffer.size() - kJpegBuffer_TrailingZeros);
}
