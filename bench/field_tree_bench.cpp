// The time the match mutex is held for one layout and one paint of the field tree: 4 sections
// of 60 two-room tables on 30 boards each (all sessions shown), drawn on the recording canvas,
// repeated as the window's 1-second repaint would. Prints the mean and worst milliseconds.
#include <chrono>
#include <cstdio>
#include <mutex>
#include <string>

#include "app/core/field_tree.h"
#include "core/match_types.h"
#include "core/owner_mutex.h"
#include "model/field.h"
#include "model/match_root.h"
#include "model/section.h"
#include "model/session.h"
#include "model/table.h"
#include "ui_kit/model/canvas_recording.h"

int main() {
  MatchFile_kk match;
  {
    // Built before anything locks the match.
    const MatchLock built = MatchLock::ForUnshared(match);
    auto field = std::make_unique<FieldOne_kk>();
    field->Set_MatchType(built, MatchType_TeamSwiss);
    FieldOne_kk* f = match.AddField(built, std::move(field));
    for (int s = 0; s < 4; ++s) {
      GroupOne_kk* group = f->AddGroup(built, s + 1, std::string(1, char('A' + s)), "", "", "");
      auto session = std::make_unique<SessionOne_kk>();
      session->Set_RSnum(built, RSnum_kk(1, 0));
      SessionOne_kk* one = group->FileSession(built, std::move(session));
      for (int t = 1; t <= 60; ++t) one->AddTable(built, t, 2 * t - 1, 2 * t, 0, 0, "1~30", MatchType_TeamSwiss);
    }
  }
  OwnerMutex& mutex = match.Mutex();
  FieldTree_PaintState state;
  state.display_name = "Bench";
  double total = 0, worst = 0;
  constexpr int kRuns = 60;
  for (int i = 0; i < kRuns; ++i) {
    RecordingCanvas dc;
    const auto start = std::chrono::steady_clock::now();
    {
      std::lock_guard<OwnerMutex> lock(mutex);
      FieldTree_Paint(dc, FieldTree_Build(match, 1080, {0, 0, 1900, 20000}), state);
    }
    const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    total += ms;
    worst = ms > worst ? ms : worst;
  }
  std::printf("field tree layout+paint under the mutex: mean %.2f ms, worst %.2f ms (%d runs)\n", total / kRuns, worst,
              kRuns);
  return 0;
}
