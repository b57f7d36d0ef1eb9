#pragma once
// A picture for a big screen as plain 24-bit RGB, and the encoder that turns it into the JPEG
// bytes a screen receives. The window layer supplies the real encoder.
#include <cstdint>
#include <memory>
#include <vector>

inline constexpr int kScreenPicture_BytesPerPixel = 3;

// Rows top to bottom, each `width` pixels of red, green, blue; no padding.
struct ScreenPicture {
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> rgb;

  bool IsValid() const {
    return width > 0 && height > 0 &&
           rgb.size() == static_cast<std::size_t>(width) * static_cast<std::size_t>(height) *
                             kScreenPicture_BytesPerPixel;
  }
};

// A job's picture never changes once made, so the sender may keep one alive while it encodes
// outside the pool's lock; every job still gets a copy of its own when it is made.
using ScreenPicture_Ptr = std::shared_ptr<const ScreenPicture>;

// A new picture of `width` × `height`, every pixel `red`, `green`, `blue`.
ScreenPicture ScreenPicture_Filled(int width, int height, std::uint8_t red, std::uint8_t green,
                                   std::uint8_t blue);
// A picture of its own with the same size and pixels; none for none.
ScreenPicture_Ptr ScreenPicture_Copy(const ScreenPicture_Ptr& picture);

// JPEG of quality 95.
inline constexpr int kScreenJpeg_Quality = 95;

class ScreenJpeg_Encoder {
 public:
  virtual ~ScreenJpeg_Encoder() = default;
  // The JPEG bytes of the picture; empty when it cannot be encoded.
  virtual std::vector<std::uint8_t> EncodeJpeg(const ScreenPicture& picture) = 0;
};
