#pragma once
// Pictures for the big screens as JPEG files of quality 95.
#include <QImage>

#include <string>

#include "core/text_file.h"

// The picture's JPEG bytes, kept as "image_bigscreen.jpg" in the data folder and read back:
// the file's bytes and two zero bytes; size 0 when the picture could not be saved.
void Image_ToJpegBytes(ByteBuffer& buffer, const QImage& picture);
