#pragma once
// Saves grouped the way databases commit: whoever needs a change on disk before going on
// (a pad's reply, the entry window's repaint) queues a call; one save thread takes every
// call queued so far, saves once and runs them. Calls that arrive during a save share the
// next one, so sixty tables finishing at once cost a few saves, not sixty.
#include <functional>
#include <vector>

#include "core/group_commit.h"

class MatchFile_GroupSave {
 public:
  // One save: the match text taken under the match mutex (so after every change made
  // before the call was queued) and written over the match file; false when the file on
  // disk does not hold it.
  using SaveFn = std::function<bool()>;
  // Told whether the save it waited for holds the changes.
  using ThenFn = std::function<void(bool saved)>;
  explicit MatchFile_GroupSave(SaveFn save) : save_(std::move(save)) {}
  MatchFile_GroupSave(const MatchFile_GroupSave&) = delete;
  MatchFile_GroupSave& operator=(const MatchFile_GroupSave&) = delete;

  // The save thread; once.
  void Start() { group_.Start(); }
  // Calls still queued are saved and run first; later calls save on the calling thread.
  void Stop() { group_.Stop(); }
  // `then` runs (on the save thread) after a save that began after this call. While no
  // save thread runs, the save and `then` run here. Called with the match mutex held (the
  // save needs it, so the caller would wait for itself) it is refused: reported through the
  // match mutex's violation handler and `then` is told "not saved" at once.
  void After(ThenFn then);
  // Returns once a save that began after this call is done; whether it held. Refused, and
  // false, with the match mutex held.
  bool SaveNow();
  // Saves done since start (tests and benchmarks).
  int Saves() { return group_.Rounds(); }

 private:
  SaveFn save_;
  // Last: its thread, which calls save_, ends first.
  Group_Commit<ThenFn> group_{[this](std::vector<ThenFn>& group) {
    const bool saved = save_();
    for (ThenFn& then : group)
      if (then) then(saved);
  }};
};
