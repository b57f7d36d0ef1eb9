#pragma once
// Stand-ins for the sender's surroundings: an encoder whose bytes tell which picture they
// came from, and a desktop that records its status lines.
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <string>
#include <vector>

#include "screens/screen_picture.h"
#include "screens/screen_sender.h"

// FF D8, the picture's width, height and first red byte, padding to 200 bytes, FF D9.
class FakeJpegEncoder : public ScreenJpeg_Encoder {
 public:
  std::vector<std::uint8_t> EncodeJpeg(const ScreenPicture& picture) override {
    std::lock_guard lock(mu_);
    ++calls_;
    std::vector<std::uint8_t> bytes(200, 0x55);
    bytes[0] = 0xFF;
    bytes[1] = 0xD8;
    bytes[2] = static_cast<std::uint8_t>(picture.width);
    bytes[3] = static_cast<std::uint8_t>(picture.height);
    bytes[4] = picture.rgb.empty() ? 0 : picture.rgb[0];
    bytes[198] = 0xFF;
    bytes[199] = 0xD9;
    return bytes;
  }
  int Calls() {
    std::lock_guard lock(mu_);
    return calls_;
  }

 private:
  std::mutex mu_;
  int calls_ = 0;
};

class RecordingStatus : public ScreenStatus_Sink {
 public:
  explicit RecordingStatus(int language) : language_(language) {}
  int LanguageIndex() override { return language_; }
  void ShowStatusRaw(const std::string& text) override {
    std::lock_guard lock(mu_);
    lines_.push_back(text);
    cv_.notify_all();
  }
  bool WaitForLines(std::size_t n, std::chrono::milliseconds wait = std::chrono::seconds(20)) {
    std::unique_lock lock(mu_);
    return cv_.wait_for(lock, wait, [&] { return lines_.size() >= n; });
  }
  std::vector<std::string> Lines() {
    std::lock_guard lock(mu_);
    return lines_;
  }

 private:
  int language_;
  std::mutex mu_;
  std::condition_variable cv_;
  std::vector<std::string> lines_;
};

// A page of `width` × `height` whose every pixel is (page, 0, 0).
inline ScreenPicture_Ptr TestPage(int page, int width = 16, int height = 8) {
  return std::make_shared<const ScreenPicture>(
      ScreenPicture_Filled(width, height, static_cast<std::uint8_t>(page), 0, 0));
}
