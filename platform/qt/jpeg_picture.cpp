/*
 * Encodes a picture as JPEG in memory, then has the overload taking a std::string fill the buffer;
 * a failed encoding clears the buffer instead.
 */
#include "platform/qt/jpeg_picture.h"

#include <QBuffer>
#include <QByteArray>
#include <QImageWriter>

namespace {

bool EncodeJpeg(const QImage& picture, std::string& jpeg) {
  if (picture.isNull()) return false;
  QByteArray bytes;
  // In memory: the caller writes the bytes (a file through core's atomic writer).
  QBuffer stream(&bytes);
  stream.open(QBuffer::WriteOnly);
  QImageWriter writer(&stream, "jpeg");
  writer.setQuality(95);
  if (!writer.write(picture)) return false;
  // Copied by length, since JPEG data holds zero bytes that would end a C string early.
  jpeg.assign(bytes.constData(), static_cast<size_t>(bytes.size()));
  return true;
}

}  // namespace

void Image_ToJpegBytes(ByteBuffer& buffer, const QImage& picture) {
  std::string jpeg;
  if (!EncodeJpeg(picture, jpeg)) {
    ByteBuffer_Clear(buffer);
    return;
  }
  Image_ToJpegBytes(buffer, jpeg);
}
