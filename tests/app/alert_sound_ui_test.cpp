#include <gtest/gtest.h>

#include <QApplication>
#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "app/model/desktop_services.h"
#include "app/qt_alert_sound.h"
#include "qt_test_app.h"
#include "test_waits.h"

namespace {

// What the sound did without an audio output: each bell with the thread that rang it, and the
// status-line notices. Filled on the UI thread only, read there too.
struct BellRecord {
  std::vector<std::thread::id> bells;
  std::vector<std::string> notices;
  QtAlertSound::Seams Seams() {
    return {[] { return false; }, [this] { bells.push_back(std::this_thread::get_id()); }};
  }
  std::function<void(const std::string&)> Notice() {
    return [this](const std::string& text) { notices.push_back(text); };
  }
};

// Runs the UI thread's events until `count` bells have rung (bounded).
bool ProcessUntilBells(const BellRecord& record, size_t count) {
  const auto until = std::chrono::steady_clock::now() + Wait_Bound(std::chrono::seconds(10));
  while (record.bells.size() < count && std::chrono::steady_clock::now() < until)
    QApplication::processEvents(QEventLoop::AllEvents, 20);
  return record.bells.size() >= count;
}

// A pad's call rings five plays from the player's own thread; each sounds on the UI thread
// (the bell here, no audio output) and the status line says once why it is the bell. Under
// the thread sanitizer the hand-over between the two threads is checked too.
TEST(QtAlertSound, EveryPlayOfACallSoundsOnTheUiThread) {
  EnsureQtApplication();
  BellRecord record;
  QtAlertSound sound(record.Notice(), record.Seams());
  {
    AlertSound_Player player(sound);
    player.Ring();
    ASSERT_TRUE(ProcessUntilBells(record, AlertSound_Player::kPlaysPerCall));
    player.Ring();
    ASSERT_TRUE(ProcessUntilBells(record, 2 * AlertSound_Player::kPlaysPerCall));
  }
  QApplication::processEvents();
  EXPECT_EQ(record.bells.size(), 2u * AlertSound_Player::kPlaysPerCall);
  for (const std::thread::id& id : record.bells) EXPECT_EQ(id, std::this_thread::get_id());
  EXPECT_EQ(record.notices, std::vector<std::string>{kText_AlertNoAudio});
}

// The program ends while calls still ring: the player goes first, then the sound, and no play
// that was on its way reaches the sound after it has gone.
TEST(QtAlertSound, PlaysOnTheirWayWhenTheSoundGoesAreDropped) {
  EnsureQtApplication();
  BellRecord record;
  auto sound = std::make_unique<QtAlertSound>(record.Notice(), record.Seams());
  auto player = std::make_unique<AlertSound_Player>(*sound);
  for (int i = 0; i < 3; ++i) player->Ring();
  ASSERT_TRUE(ProcessUntilBells(record, 1));
  // A play posted while the UI thread is busy elsewhere stays queued.
  std::this_thread::sleep_for(sound->Length() * 2);
  player.reset();
  const size_t rung = record.bells.size();
  sound.reset();
  QApplication::processEvents();
  EXPECT_EQ(record.bells.size(), rung);
  EXPECT_LT(rung, 3u * AlertSound_Player::kPlaysPerCall);
}

// Whatever order the owner keeps them in: a sound that goes while its player still rings is
// never reached by the player's thread (the address sanitizer build checks that nothing freed
// is touched), and its plays on their way never sound.
TEST(QtAlertSound, ASoundGoneBeforeItsPlayerIsNeverReached) {
  EnsureQtApplication();
  BellRecord record;
  auto sound = std::make_unique<QtAlertSound>(record.Notice(), record.Seams());
  auto player = std::make_unique<AlertSound_Player>(*sound);
  player->Ring();
  ASSERT_TRUE(ProcessUntilBells(record, 1));
  sound.reset();
  const size_t rung = record.bells.size();
  player->Ring();
  std::this_thread::sleep_for(std::chrono::milliseconds(300));
  QApplication::processEvents();
  player.reset();
  QApplication::processEvents();
  EXPECT_EQ(record.bells.size(), rung);
}

}  // namespace
