// The match-file text: opening never crashes; a refused text leaves the match as it was; an
// opened match saves to a text that reopens and saves to the very same text.
#include <cstddef>
#include <cstdint>
#include <string>

#include "fuzz_check.h"
#include "model/match_root.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  MatchFile_kk match;
  const MatchLock held(match);
  match.Set_MatchName(held, "before");
  std::string refusal;
  if (!match.OpenText(held, text, u"/f.dbx", refusal)) {
    Fuzz_Check(match.Get_MatchName() == "before", "refused open changed the match", text);
    Fuzz_Check(match.Get_FilePath().empty(), "refused open set the path", text);
    return 0;
  }
  std::string saved;
  Fuzz_Check(match.SaveText(held, saved), "opened match does not save", text);
  MatchFile_kk again;
  const MatchLock again_held(again);
  Fuzz_Check(again.OpenText(again_held, saved, u"/f.dbx", refusal), "saved text does not reopen", saved, refusal);
  std::string saved2;
  Fuzz_Check(again.SaveText(again_held, saved2), "reopened match does not save", saved);
  Fuzz_Check(saved == saved2, "saved text reopens to another text", saved, saved2);
  return 0;
}
