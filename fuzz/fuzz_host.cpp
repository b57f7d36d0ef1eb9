/*
 * Turns fuzz bytes into numbers and texts, and backs the fake host with a real fixture match.
 * Methods that touch the match take its lock themselves, so callers must not rely on one lock
 * spanning two calls.
 */
#include "fuzz_host.h"

#include <algorithm>
#include <mutex>

#include "fuzz_check.h"
#include "match_fixture.h"
#include "online/online_commands.h"
#include "scoring/field_recompute.h"

int FuzzBytes::Int() {
  uint32_t v = 0;
  // First byte ends up highest: 0, 0, 1, 2 gives 258, and missing bytes count as 0.
  for (int i = 0; i < 4; ++i) v = (v << 8) | Byte();
  return static_cast<int>(v);
}

std::string FuzzBytes::Text(size_t limit) {
  // The length byte is taken first: what is left is counted after it.
  const size_t wanted = Byte() % limit;
  // With limit 64, a length byte of 70 asks for 6; if 4 remain, 4 are taken. The limit must not be
  // 0.
  const size_t n = std::min<size_t>(wanted, size_ - std::min(size_, at_));
  std::string s(reinterpret_cast<const char*>(data_ + at_), n);
  at_ += n;
  return s;
}

FuzzHost::FuzzHost(std::string folder) : match(MatchFixture_Build()), folder_(std::move(folder)) {
  match->Set_FilePath(MatchLock(*match), u"/nonexistent/fuzz.dbx");
}

bool FuzzHost::HasSection(int section_id) {
  const MatchLock lock(*match);
  return match->FindGroup_byId(section_id) != nullptr;
}

std::string FuzzHost::ImportLineUp(int section_id, const RSnum_kk& number, const Online_LineUp_TableList& list,
                                   int language) {
  const MatchLock lock(*match);
  return OnlineLineUp_Import(lock, *match, section_id, number, list, language);
}

bool FuzzHost::AskBackupSavePath(const std::string& proposed, std::string& path) {
  if (folder_.empty()) return false;
  path = folder_ + proposed;
  return true;
}

void FuzzHost::CheckMatchStillWhole() {
  const MatchLock lock(*match);
  std::string text;
  Fuzz_Check(match->SaveText(lock, text), "the match no longer saves");
  MatchFile_kk again;
  std::string refusal;
  const MatchLock again_held(again);
  Fuzz_Check(again.OpenText(again_held, text, u"/nonexistent/again.dbx", refusal), "the saved match does not open",
             refusal, text);
  // Rescoring the reopened match before the second save exercises scoring on data that came from
  // text.
  RecalcFields(again_held, again, 1, -1, nullptr, 0);
  std::string twice;
  Fuzz_Check(again.SaveText(again_held, twice), "the reopened match does not save");
}
