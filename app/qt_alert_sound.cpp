/*
 * Plays the alert chime on the UI thread while the player's worker sleeps for the chime's length.
 * The constructor measures that length from the WAVE header, and ThreadPlay copies it into the
 * function the worker keeps.
 */
#include "app/qt_alert_sound.h"

#include <QApplication>
#include <QAudioDevice>
#include <QFile>
#include <QMediaDevices>
#include <QSoundEffect>
#include <QUrl>
#include <cstring>
#include <thread>

namespace {

// Little-endian on any host: the bytes 10 27 00 00 (hex) give 10000.
uint32_t ReadU32(const char* p) {
  uint32_t v = 0;
  for (int i = 3; i >= 0; --i) v = (v << 8) | static_cast<unsigned char>(p[i]);
  return v;
}

}  // namespace

std::chrono::milliseconds Wav_Length(const QByteArray& wav) {
  const char* data = wav.constData();
  const qsizetype size = wav.size();
  if (size < 12 || std::memcmp(data, "RIFF", 4) != 0 || std::memcmp(data + 8, "WAVE", 4) != 0) return {};
  uint32_t byte_rate = 0;
  for (qsizetype at = 12; at + 8 <= size;) {
    const uint32_t chunk = ReadU32(data + at + 4);
    if (std::memcmp(data + at, "fmt ", 4) == 0 && chunk >= 16 && at + 8 + 16 <= size) {
      if (ReadU32(data + at + 8) % 0x10000 != 1) return {};  // PCM only
      byte_rate = ReadU32(data + at + 16);
    } else if (std::memcmp(data + at, "data", 4) == 0) {
      if (byte_rate == 0) return {};
      // A size field larger than the file is cut to the bytes present. With 88200 bytes at 176400
      // bytes a second the result is 500 ms; 64 bits keep the product from overflowing.
      const uint64_t bytes = std::min<uint64_t>(chunk, static_cast<uint64_t>(size - at - 8));
      return std::chrono::milliseconds(bytes * 1000 / byte_rate);
    }
    // RIFF chunks are padded to even length: a 5-byte chunk moves on by 14.
    at += 8 + static_cast<qsizetype>(chunk) + (chunk & 1);
  }
  return {};
}

QtAlertSound::QtAlertSound(std::function<void(const std::string&)> notice, Seams seams)
    : notice_(std::move(notice)), seams_(std::move(seams)) {
  if (!seams_.has_output) seams_.has_output = [] { return !QMediaDevices::audioOutputs().isEmpty(); };
  if (!seams_.beep) seams_.beep = [] { QApplication::beep(); };
  QFile file(kAlertSound_Resource);
  if (file.open(QIODevice::ReadOnly)) length_ = Wav_Length(file.readAll());
}

QtAlertSound::~QtAlertSound() = default;

std::function<void()> QtAlertSound::ThreadPlay() {
  // The sound itself is reached only on its own thread, through its queue, while it lives.
  return [calls = plays_.Poster(), sound = this, length = length_] {
    calls.Post([sound] { sound->PlayNow(); });
    std::this_thread::sleep_for(length);
  };
}

void QtAlertSound::PlayNow() {
  if (!seams_.has_output()) {
    seams_.beep();
    if (!bell_told_ && notice_) notice_(kText_AlertNoAudio);
    bell_told_ = true;
    return;
  }
  // Created at the first play, hence on the UI thread, and kept as a member because play() returns
  // before the sound ends.
  if (effect_ == nullptr) {
    effect_ = std::make_unique<QSoundEffect>();
    effect_->setSource(QUrl(QString("qrc") + kAlertSound_Resource));
  }
  effect_->play();
}
