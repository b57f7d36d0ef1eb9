#pragma once
// Pictures for the big screens as JPEG files of quality 95.
#include <QImage>

#include <string>

#include "core/text_file.h"

// Writes the picture as a JPEG of quality 95 at the path, through the one safe writer.
// False when it could not be encoded or written; the picture is not changed.
bool SaveJpeg(const std::string& path, const QImage& picture);

// The picture's JPEG bytes, kept as "image_bigscreen.jpg" in the data folder and read back:
// the file's bytes and two zero bytes; size 0 when the picture could not be saved.
void Image_ToJpegBytes(ByteBuffer& buffer, const QImage& picture);
