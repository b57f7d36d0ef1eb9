#pragma once
// The real JPEG encoder of the screen pictures: Qt's writer at quality 95, through
// "image_bigscreen.jpg" in the data folder, which is kept as the last picture sent.
#include "screens/screen_picture.h"

class QtScreenJpeg_Encoder : public ScreenJpeg_Encoder {
 public:
  // Any thread; one encoding at a time in the process, since they share the one file.
  std::vector<std::uint8_t> EncodeJpeg(const ScreenPicture& picture) override;
};
