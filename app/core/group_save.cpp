/*
 * Both entry points pass one mutex check before anything is queued; SaveNow is then After plus a
 * promise that blocks the caller until its call has run.
 */
#include "app/core/group_save.h"

#include <future>
#include <string>

#include "core/owner_mutex.h"
#include "core/text_bilingual.h"

namespace {

constexpr const char* kText_SaveAskedWhileHeld =
    "拒绝: 本线程持有比赛互斥锁时请求了%1(保存需要此锁)||refused: %1 was asked for while this thread holds the "
    "match mutex (the save needs it)||<其它>";

bool MaySave(const char* call) {
  if (!OwnerMutex_HeldByThisThread()) return true;
  OwnerMutex_Report(Text_FillBoth(kText_SaveAskedWhileHeld, {call}));
  return false;
}

}  // namespace

void MatchFile_GroupSave::After(ThenFn then) {
  if (!MaySave("MatchFile_GroupSave::After")) {
    if (then) then(false);
    return;
  }
  group_.Add(std::move(then));
}

bool MatchFile_GroupSave::SaveNow() {
  // Checked ahead of After's own check so that the report names SaveNow.
  if (!MaySave("MatchFile_GroupSave::SaveNow")) return false;
  std::promise<bool> done;
  std::future<bool> saved = done.get_future();
  // `done` is captured by reference: get() below keeps this frame alive until the value is set.
  After([&done](bool held) { done.set_value(held); });
  return saved.get();
}
