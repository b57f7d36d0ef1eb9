/*
 * Turns a small one-colour picture into JPEG bytes and compares the buffer with the file written
 * in the data folder; a null picture must give no bytes. The initializer of kRoot points
 * BRIDGE_ROOT at a new scratch folder before the tests run.
 */
#include <gtest/gtest.h>
#include <stdlib.h>

#include <QImage>
#include <QImageReader>
#include <filesystem>

#include "core/data_folder.h"
#include "platform/qt/jpeg_picture.h"

namespace {

// The data folder must point at a scratch folder before anything asks for it.
const std::string kRoot = [] {
  // mkdtemp() replaces the six X characters in place, so the string must be writable and
  // afterwards holds the real folder name.
  std::string pattern = std::filesystem::temp_directory_path().string() + "/bridge_jpeg_XXXXXX";
  if (::mkdtemp(pattern.data()) == nullptr) std::abort();
  ::setenv("BRIDGE_ROOT", (pattern + "/").c_str(), 1);
  return pattern;
}();

QImage Picture() {
  QImage picture(64, 48, QImage::Format_RGB32);
  picture.fill(QColor(20, 120, 200));
  return picture;
}

}  // namespace

TEST(JpegPicture, BufferHoldsTheFileAndTwoZeroBytes) {
  ByteBuffer buffer;
  Image_ToJpegBytes(buffer, Picture());
  const std::string path = DataFolder_Path() + kBigScreenImageFile;
  ASSERT_TRUE(std::filesystem::exists(path));
  const auto file_size = static_cast<int32_t>(std::filesystem::file_size(path));
  ASSERT_GT(file_size, 0);
  // The two extra bytes are the closing zeros: a file of 700 bytes would give a buffer of 702.
  EXPECT_EQ(buffer.size(), file_size + 2);
  EXPECT_EQ(buffer.bytes()[buffer.size() - 1], '\0');
  EXPECT_EQ(buffer.bytes()[buffer.size() - 2], '\0');
  EXPECT_EQ(QImageReader(QString::fromStdString(path)).format(), "jpeg");
  EXPECT_EQ(QImage(QString::fromStdString(path)).size(), QSize(64, 48));
  EXPECT_FALSE(kRoot.empty());
}

TEST(JpegPicture, NullPictureGivesEmptyBuffer) {
  ByteBuffer buffer;
  Image_ToJpegBytes(buffer, QImage());
  EXPECT_EQ(buffer.size(), 0);
}
