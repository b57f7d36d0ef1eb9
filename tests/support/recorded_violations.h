#pragma once
// For a test that breaks a rule of the match mutex on purpose: swaps the failing handler of the
// tests for one that records each report, for the life of the object (one at a time, on the
// test's thread or any other).
#include <mutex>
#include <string>
#include <vector>

#include "core/owner_mutex.h"
#include "core/text_bilingual.h"

class RecordedViolations {
 public:
  RecordedViolations() : previous_(OwnerMutex_SetViolationHandler(&Record)) { Messages().clear(); }
  ~RecordedViolations() { OwnerMutex_SetViolationHandler(previous_); }
  RecordedViolations(const RecordedViolations&) = delete;
  RecordedViolations& operator=(const RecordedViolations&) = delete;

  std::vector<std::string> Taken() {
    std::lock_guard lock(Mutex());
    std::vector<std::string> taken;
    taken.swap(Messages());
    return taken;
  }

 private:
  static std::mutex& Mutex() {
    static std::mutex mutex;
    return mutex;
  }
  static std::vector<std::string>& Messages() {
    static std::vector<std::string> messages;
    return messages;
  }
  // The English half; the director's notice tests hold the Chinese one.
  static void Record(const BilingualText& message) {
    std::lock_guard lock(Mutex());
    Messages().push_back(Text_SelectLanguage(message, Lang_English));
  }
  OwnerMutex_ViolationHandler previous_;
};
