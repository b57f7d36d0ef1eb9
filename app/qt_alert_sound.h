#pragma once
// The director's alert through Qt Multimedia: the program's own short chime, played on the UI
// thread. Where the system has no audio output the bell rings instead, and the status line
// says so once.
#include <chrono>
#include <functional>
#include <memory>
#include <string>

#include "app/model/desktop_services.h"
#include "platform/qt/thread_calls.h"

class QByteArray;
class QSoundEffect;

inline constexpr const char* kAlertSound_Resource = ":/resources/call_director_alert.wav";
inline constexpr const char* kText_AlertNoAudio =
    "没有音频设备, 呼叫裁判改用系统铃声||No audio device: calls for the director ring the system bell||<其它>";

// The length of a PCM WAVE file's sound; 0 for anything else.
std::chrono::milliseconds Wav_Length(const QByteArray& wav);

class QtAlertSound : public AlertSound {
 public:
  // Unset: Qt's list of audio outputs and QApplication::beep. Tests replace them.
  struct Seams {
    std::function<bool()> has_output;
    std::function<void()> beep;
  };
  // `notice` shows a text (in the language it is given, bilingual) on the status line.
  explicit QtAlertSound(std::function<void(const std::string& bilingual)> notice = {}, Seams seams = {});
  ~QtAlertSound() override;
  QtAlertSound(const QtAlertSound&) = delete;
  QtAlertSound& operator=(const QtAlertSound&) = delete;

  // For the player's thread: the UI thread plays, and that thread waits the chime's length, so
  // the five plays of a call follow one another as whole chimes. A play handed over after
  // the sound has gone is dropped.
  std::function<void()> ThreadPlay() override;
  // UI thread: one play now (the chime, or the bell without an audio output).
  void PlayNow();
  std::chrono::milliseconds Length() const { return length_; }

 private:
  std::function<void(const std::string&)> notice_;
  Seams seams_;
  QtThreadCalls plays_;  // plays still queued when the sound goes are dropped with it
  std::unique_ptr<QSoundEffect> effect_;
  bool bell_told_ = false;
  std::chrono::milliseconds length_{0};
};
