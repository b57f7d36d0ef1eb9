/*
 * Makes pictures filled with one colour and separate copies of existing ones.
 */
#include "screens/screen_picture.h"

ScreenPicture ScreenPicture_Filled(int width, int height, std::uint8_t red, std::uint8_t green,
                                   std::uint8_t blue) {
  ScreenPicture picture;
  // Returns the default picture, whose IsValid is false.
  if (width <= 0 || height <= 0) return picture;
  picture.width = width;
  picture.height = height;
  // Widened before multiplying, since width times height can exceed an int: 50000 x 50000 is 2.5
  // billion.
  const std::size_t pixels = static_cast<std::size_t>(width) * static_cast<std::size_t>(height);
  picture.rgb.resize(pixels * kScreenPicture_BytesPerPixel);
  for (std::size_t i = 0; i < pixels; ++i) {
    picture.rgb[i * kScreenPicture_BytesPerPixel] = red;
    picture.rgb[i * kScreenPicture_BytesPerPixel + 1] = green;
    picture.rgb[i * kScreenPicture_BytesPerPixel + 2] = blue;
  }
  return picture;
}

ScreenPicture_Ptr ScreenPicture_Copy(const ScreenPicture_Ptr& picture) {
  if (!picture) return nullptr;
  // Allocates a new object instead of sharing the pointer.
  return std::make_shared<const ScreenPicture>(*picture);
}
