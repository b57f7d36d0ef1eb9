/*
 * Manages the entries waiting for the screens. A prepared entry is copied in last, after older
 * jobs for its screens are removed, so new content replaces old content screen by screen.
 * Real-time entries remember the window that made them until RefreshDue asks it for new content or
 * ForgetSource cuts the tie. Some methods expect the caller to hold the mutex and others lock it
 * themselves; it is not recursive, so the two kinds must not be nested.
 */
#include "screens/screen_pool.h"

#include <algorithm>
#include <cstdlib>


namespace BigScreen_vx {

void PoolOne_screen::SetKey(const std::vector<std::string>& addresses) {
  key.clear();
  for (std::size_t i = 0; i < addresses.size(); ++i) {
    if (i > 0) key += kScreenPool_KeySeparator;
    key += addresses[i];
  }
}

// Splits at each separator, so "A#B" gives "A" and "B". An empty key gives one empty part, not an
// empty list.
std::vector<std::string> PoolOne_screen::KeyParts() const {
  std::vector<std::string> parts;
  std::size_t from = 0;
  for (;;) {
    const std::size_t at = key.find(kScreenPool_KeySeparator, from);
    parts.push_back(key.substr(from, at == std::string::npos ? std::string::npos : at - from));
    if (at == std::string::npos) break;
    from = at + 1;
  }
  return parts;
}

std::string PoolOne_screen::Label() const {
  if (key.size() <= kScreenPool_LabelBytes) return key;
  return key.substr(0, kScreenPool_LabelBytes) + " ...";
}

void PoolOne_screen::AddJob(const std::string& address, const ScreenPicture_Ptr& picture,
                            bool clear) {
  ScreenJob_one job;
  job.screen_address = address;
  job.clear = clear;
  job.picture = ScreenPicture_Copy(picture);
  jobs.push_back(std::move(job));
}

void PoolList_screen::AddPool(const PoolOne_screen& prepared, ScreenContent_Source* source) {
  // Must run before the new entry is appended, or its own jobs would be removed. With an older
  // entry for A and B, new content for B leaves the older one its job for A.
  DropScreens(prepared.KeyParts());
  const auto same_key = std::find_if(entries.begin(), entries.end(),
                                     [&](const auto& e) { return e->key == prepared.key; });
  // Such an entry is left only if it still holds a job for a screen outside its key.
  if (same_key != entries.end()) entries.erase(same_key);

  auto entry = std::make_unique<PoolOne_screen>();
  entry->source = source;
  Time_Now(entry->time_stamp);
  entry->key = prepared.key;
  for (const ScreenJob_one& from : prepared.jobs) {
    ScreenJob_one job;
    job.CopySettings(from);
    job.clear = from.clear;
    job.countdown = from.countdown;
    // The copy starts as unsent whatever the prepared job says.
    job.sent = false;
    job.picture = ScreenPicture_Copy(from.picture);
    entry->jobs.push_back(std::move(job));
  }
  entries.push_back(std::move(entry));
}

void PoolList_screen::DropScreens(const std::vector<std::string>& addresses) {
  for (auto& entry : entries) {
    std::erase_if(entry->jobs, [&](const ScreenJob_one& job) {
      return std::find(addresses.begin(), addresses.end(), job.screen_address) != addresses.end();
    });
  }
  std::erase_if(entries, [](const auto& e) { return e->jobs.empty(); });
}

void PoolList_screen::Clear() { entries.clear(); }

void PoolList_screen::ForgetSource(const ScreenContent_Source* source) {
  std::lock_guard lock(mu);
  // The entry and its jobs stay; only the pointer goes, so RefreshDue cannot call a window that no
  // longer exists.
  for (auto& entry : entries)
    if (entry->source == source) entry->source = nullptr;
}

bool PoolList_screen::RefreshDue() {
  ScreenContent_Source* due = nullptr;
  std::vector<std::string> addresses;
  {
    std::lock_guard lock(mu);
    const TimeValue now = Time_Now();
    for (auto& entry : entries) {
      if (entry->source == nullptr) continue;
      const std::int64_t age = std::llabs(Time_Subtract(now, entry->time_stamp));
      // An entry with 3 jobs is due after 30 seconds. The absolute age means a clock set back far
      // enough also makes it due.
      const std::int64_t limit =
          static_cast<std::int64_t>(kScreenPool_RefreshSecondsPerJob) * static_cast<std::int64_t>(entry->jobs.size());
      if (age < limit) continue;
      due = entry->source;
      // Cleared under the lock, so later calls pass over this entry; the refresh continues only if
      // the window publishes a new one.
      entry->source = nullptr;
      addresses = entry->KeyParts();
      break;
    }
  }
  if (due == nullptr) return false;
  due->RefreshRealtime(addresses);
  return true;
}

}  // namespace BigScreen_vx
