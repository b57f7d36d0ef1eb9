/*
 * Encodes pictures with the Qt encoder, by way of a screen message and directly, and checks the
 * bytes: a whole JPEG that decodes to the same size and nearly the same colour, or nothing at all
 * for an unusable picture.
 */
#include <gtest/gtest.h>

#include <QByteArray>
#include <QImage>

#include "screens/screen_job.h"
#include "screens/ui/qt_jpeg_encoder.h"

namespace {

TEST(QtScreenJpegEncoder, PictureMessageCarriesARealJpeg) {
  QtScreenJpeg_Encoder encoder;
  ScreenJob_one job;
  job.picture = std::make_shared<const ScreenPicture>(ScreenPicture_Filled(320, 200, 200, 30, 40));
  CommMsg_kk msg(0);
  ScreenJob_ToMsg(job, msg, 0, encoder);
  const std::vector<std::uint8_t>& jpeg = msg.Attachment();
  ASSERT_GE(jpeg.size(), 100u);
  EXPECT_EQ(jpeg[0], 0xFF);
  EXPECT_EQ(jpeg[1], 0xD8);
  EXPECT_EQ(jpeg[jpeg.size() - 2], 0xFF);  // ends with its own end marker, nothing after
  EXPECT_EQ(jpeg[jpeg.size() - 1], 0xD9);
  QImage back;
  ASSERT_TRUE(back.loadFromData(QByteArray(reinterpret_cast<const char*>(jpeg.data()),
                                           static_cast<qsizetype>(jpeg.size())),
                                "JPEG"));
  EXPECT_EQ(back.width(), 320);
  EXPECT_EQ(back.height(), 200);
  const QColor centre = back.pixelColor(160, 100);
  // JPEG is lossy, so each colour may be off by up to 8.
  EXPECT_NEAR(centre.red(), 200, 8);
  EXPECT_NEAR(centre.green(), 30, 8);
  EXPECT_NEAR(centre.blue(), 40, 8);
}

TEST(QtScreenJpegEncoder, NoPictureNoBytes) {
  QtScreenJpeg_Encoder encoder;
  EXPECT_TRUE(encoder.EncodeJpeg(ScreenPicture{}).empty());
  ScreenPicture wrong;
  wrong.width = 4;
  wrong.height = 4;
  // A 4 by 4 picture needs 48 bytes of colour, so 5 contradict its size.
  wrong.rgb.resize(5);
  EXPECT_TRUE(encoder.EncodeJpeg(wrong).empty());
}

}  // namespace
